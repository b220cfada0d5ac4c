# cmake -DBUILD=<build folder> -DOUT=<scratch folder> -P InstallTest.cmake
# Installs the build into OUT/prefix and plays the installed tour headless from OUT, with no
# --content, so the program must find its content beside itself; fails on a non-zero exit, a
# logged error or a missing screenshot.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/shots ${OUT}/data)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${OUT}/prefix
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed (${status})")
endif()
set(share ${OUT}/prefix/share)
foreach(f applications/picturebook.desktop icons/hicolor/scalable/apps/picturebook.svg
          metainfo/org.picturebook.PictureBook.metainfo.xml picturebook/content/tour.scenario)
  if(NOT EXISTS ${share}/${f})
    message(FATAL_ERROR "not installed: share/${f}")
  endif()
endforeach()
execute_process(COMMAND ${OUT}/prefix/bin/picturebook --headless --script ${share}/picturebook/content/tour.scenario
                        --shots ${OUT}/shots --data-dir ${OUT}/data --verbose
                WORKING_DIRECTORY ${OUT} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed program ended with ${status}:\n${out}\n${err}")
endif()
if(NOT "${out}${err}" MATCHES "content: ${share}/picturebook/content")
  message(FATAL_ERROR "the installed program did not read its installed content:\n${out}\n${err}")
endif()
if("${out}${err}" MATCHES "error")
  message(FATAL_ERROR "the installed program logged an error:\n${out}\n${err}")
endif()
file(GLOB shots ${OUT}/shots/*.png)
if(NOT shots)
  message(FATAL_ERROR "the installed tour saved no screenshot")
endif()
file(REMOVE_RECURSE ${OUT})
