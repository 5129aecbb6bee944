# CMake generated Testfile for 
# Source directory: /work/main
# Build directory: /work/main/work/main/build
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("core")
subdirs("resources")
subdirs("platform")
subdirs("ui")
subdirs("clock")
subdirs("access")
subdirs("console")
subdirs("records")
subdirs("app")
subdirs("hours")
subdirs("packaging")
subdirs("tests")
subdirs("bench")
