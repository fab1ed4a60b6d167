# Packs the committed media tree into the archive the game reads, and puts it with the score
# server's CA file into the resources folder: <build>/share/glimo, which the game finds as
# <its own bin folder>/../share/glimo, in the build tree and after install alike.
if(TARGET glimo-pack)
  set(GLIMO_RESOURCE_DIR ${CMAKE_BINARY_DIR}/share/glimo)
  file(GLOB_RECURSE GLIMO_MEDIA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/media/*)

  add_custom_command(
    OUTPUT ${GLIMO_RESOURCE_DIR}/Packed.qpk
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GLIMO_RESOURCE_DIR}
    COMMAND $<TARGET_FILE:glimo-pack> pack ${CMAKE_SOURCE_DIR}/media ${GLIMO_RESOURCE_DIR}/Packed.qpk
    DEPENDS glimo-pack ${GLIMO_MEDIA_FILES}
    COMMENT "Packing media into Packed.qpk"
    VERBATIM)

  # The score server's own CA is not known here: ship the system's CA bundle, so that a server
  # with a publicly signed certificate verifies. Replace the file to pin a private CA.
  set(GLIMO_CA_SOURCE /etc/ssl/certs/ca-certificates.crt CACHE FILEPATH "CA bundle shipped as cert.pem")
  set(GLIMO_RESOURCES ${GLIMO_RESOURCE_DIR}/Packed.qpk)
  if(EXISTS ${GLIMO_CA_SOURCE})
    add_custom_command(
      OUTPUT ${GLIMO_RESOURCE_DIR}/cert.pem
      COMMAND ${CMAKE_COMMAND} -E make_directory ${GLIMO_RESOURCE_DIR}
      COMMAND ${CMAKE_COMMAND} -E copy ${GLIMO_CA_SOURCE} ${GLIMO_RESOURCE_DIR}/cert.pem
      DEPENDS ${GLIMO_CA_SOURCE}
      VERBATIM)
    list(APPEND GLIMO_RESOURCES ${GLIMO_RESOURCE_DIR}/cert.pem)
  else()
    message(WARNING "No CA bundle at ${GLIMO_CA_SOURCE}: cert.pem is not shipped")
  endif()

  add_custom_target(glimo-resources ALL DEPENDS ${GLIMO_RESOURCES})
  # The game and its start-up benchmark open the archive from their own bin folder.
  add_dependencies(glimo glimo-resources)
  if(TARGET bench_startup)
    add_dependencies(bench_startup glimo-resources)
  endif()
  install(FILES ${GLIMO_RESOURCES} DESTINATION share/glimo)

  # Game-level tests find the resources beside their own bin folder, as the game does.
  foreach(area base content play frontend shell harness)
    if(TARGET test_${area})
      add_dependencies(test_${area} glimo-resources)
    endif()
  endforeach()

  # The media check opens the archive this build packed, as the game does.
  if(TARGET test_assets)
    add_dependencies(test_assets glimo-resources)
    target_compile_definitions(test_assets PRIVATE GLIMO_PACKED_ARCHIVE="${GLIMO_RESOURCE_DIR}/Packed.qpk")
    target_compile_definitions(test_assets PRIVATE GLIMO_PACK_TOOL="$<TARGET_FILE:glimo-pack>")
  endif()
endif()
