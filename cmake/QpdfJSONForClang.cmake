# clang before 16, in C++20, instantiates the constexpr destructor of the
# std::vector<JSON> inside qpdf's JSON.hh while JSON is still incomplete, and
# stops there. Every source that includes qpdf then reads a copy of the header
# made here, whose JSON_array destructor is defined once JSON is complete; the
# classes and their layout stay qpdf's.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 16)
  find_file(QPDF_JSON_HEADER qpdf/JSON.hh HINTS ${QPDF_INCLUDE_DIRS} REQUIRED)
  file(READ ${QPDF_JSON_HEADER} json)
  set(declared "        virtual ~JSON_array() = default;\n")
  string(FIND "${json}" "${declared}" at)
  if(at GREATER_EQUAL 0)
    string(REPLACE "${declared}" "        inline virtual ~JSON_array();\n" json "${json}")
    string(REPLACE "\n#endif // JSON_HH" "\ninline JSON::JSON_array::~JSON_array() = default;\n\n#endif // JSON_HH"
      json "${json}")
    set(compat ${CMAKE_BINARY_DIR}/qpdf-for-clang)
    file(MAKE_DIRECTORY ${compat}/qpdf)
    file(WRITE ${compat}/JSON.hh.new "${json}")
    file(COPY_FILE ${compat}/JSON.hh.new ${compat}/qpdf/JSON.hh ONLY_IF_DIFFERENT)
    include_directories(BEFORE SYSTEM ${compat})
  endif()
endif()
