access/quorvel_access_core_autogen/timestamp: \
  /work/main/access/CMakeLists.txt \
  /work/main/access/PasswordRecord.cpp \
  /work/main/access/PasswordRecord.h \
  /usr/bin/cmake
