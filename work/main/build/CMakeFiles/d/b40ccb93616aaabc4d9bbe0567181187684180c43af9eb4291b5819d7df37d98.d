records/quorvel_records_file_autogen/timestamp: \
  /work/main/records/CMakeLists.txt \
  /work/main/records/EmployeeRecord.cpp \
  /work/main/records/EmployeeRecord.h \
  /work/main/records/RecordFile.cpp \
  /work/main/records/RecordFile.h \
  /usr/bin/cmake
