# CMake generated Testfile for 
# Source directory: /work/main/tests
# Build directory: /work/main/work/main/build/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("support")
subdirs("core")
subdirs("platform")
subdirs("ui")
subdirs("clock")
subdirs("access")
subdirs("console")
subdirs("records")
subdirs("app")
subdirs("hours")
subdirs("e2e")
subdirs("packaging")
