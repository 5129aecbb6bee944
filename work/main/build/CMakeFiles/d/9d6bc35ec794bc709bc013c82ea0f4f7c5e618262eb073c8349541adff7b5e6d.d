platform/quorvel_platform_autogen/timestamp: \
  /usr/share/cmake-3.25/Modules/FindCups.cmake \
  /usr/share/cmake-3.25/Modules/FindPackageHandleStandardArgs.cmake \
  /usr/share/cmake-3.25/Modules/FindPackageMessage.cmake \
  /work/main/platform/CMakeLists.txt \
  /work/main/platform/QtDialogs.cpp \
  /work/main/platform/QtDialogs.h \
  /work/main/platform/QtPrinter.cpp \
  /work/main/platform/QtPrinter.h \
  /work/main/platform/QtSettingsStore.cpp \
  /work/main/platform/QtSettingsStore.h \
  /work/main/platform/SdlSound.cpp \
  /work/main/platform/SdlSound.h \
  /work/main/platform/SystemClock.cpp \
  /work/main/platform/SystemClock.h \
  /usr/bin/cmake
