# The application icon, drawn once as SVG (assets/icon.svg, the brand's gauge logo) and rendered
# at build time to the sizes the freedesktop icon theme looks for. The window embeds a few of the
# same pictures, so the running window and the installed menu entry show one icon.
find_program(KERMELA_RSVG_CONVERT rsvg-convert REQUIRED)

set(KERMELA_ICON_SOURCE "${PROJECT_SOURCE_DIR}/assets/icon.svg")
set(KERMELA_ICON_NAME "${KERMELA_APP_ID}")
# hicolor theme tree: <dir>/hicolor/<N>x<N>[@2]/apps/<name>.png and scalable/apps/<name>.svg
set(KERMELA_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
set(KERMELA_ICON_SIZES 16 22 24 32 48 64 96 128 256 512)
# High-density variants: drawn at twice the pixels for the same logical size.
set(KERMELA_ICON_SIZES_2X 32 128)
# The window's own list: the window manager picks the closest for title bar, task list and switcher.
set(KERMELA_WINDOW_ICON_SIZES 16 24 32 48 64 128 256)

# Renders every size and writes OUTPUT_CPP, the window's embedded copies. Call it from the
# directory of the target that compiles OUTPUT_CPP; PNG_FILES receives the rendered pictures.
function(kermela_render_icons OUTPUT_CPP PNG_FILES)
  set(rendered "")
  set(window_args "")
  set(window_pngs "")
  macro(render pixels dir)
    set(png "${KERMELA_ICON_DIR}/hicolor/${dir}/apps/${KERMELA_ICON_NAME}.png")
    add_custom_command(
      OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${KERMELA_ICON_DIR}/hicolor/${dir}/apps"
      COMMAND ${KERMELA_RSVG_CONVERT} --width=${pixels} --height=${pixels} --format=png
              --output "${png}" "${KERMELA_ICON_SOURCE}"
      DEPENDS "${KERMELA_ICON_SOURCE}"
      COMMENT "Rendering the ${dir} icon"
      VERBATIM)
    list(APPEND rendered "${png}")
  endmacro()
  foreach(n IN LISTS KERMELA_ICON_SIZES)
    render(${n} "${n}x${n}")
    if(n IN_LIST KERMELA_WINDOW_ICON_SIZES)
      list(APPEND window_args "${n}=${png}")
      list(APPEND window_pngs "${png}")
    endif()
  endforeach()
  foreach(n IN LISTS KERMELA_ICON_SIZES_2X)
    math(EXPR twice "${n} * 2")
    render(${twice} "${n}x${n}@2")
  endforeach()

  set(svg "${KERMELA_ICON_DIR}/hicolor/scalable/apps/${KERMELA_ICON_NAME}.svg")
  add_custom_command(
    OUTPUT "${svg}"
    COMMAND ${CMAKE_COMMAND} -E copy "${KERMELA_ICON_SOURCE}" "${svg}"
    DEPENDS "${KERMELA_ICON_SOURCE}"
    VERBATIM)
  list(APPEND rendered "${svg}")

  add_custom_command(
    OUTPUT "${OUTPUT_CPP}"
    COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${OUTPUT_CPP}" "-DIMAGES=${window_args}"
            -P "${PROJECT_SOURCE_DIR}/cmake/embed_window_icons.cmake"
    DEPENDS ${window_pngs} "${PROJECT_SOURCE_DIR}/cmake/embed_window_icons.cmake"
    COMMENT "Embedding the window icons"
    VERBATIM)
  set(${PNG_FILES} "${rendered}" PARENT_SCOPE)
endfunction()
