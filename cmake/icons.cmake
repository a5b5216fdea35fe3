# The command icons are drawn once, as SVG in resources/icons/, and shipped as PNGs at 1x and
# 2x, rendered at build time: the Windows Qt is built without its SVG module.
find_program(NAPORIS_RSVG_CONVERT rsvg-convert REQUIRED)

function(naporis_add_icons target)
    set(source_dir ${PROJECT_SOURCE_DIR}/resources/icons)
    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
    file(GLOB svgs CONFIGURE_DEPENDS ${source_dir}/*.svg)
    set(pngs)
    foreach(svg ${svgs})
        get_filename_component(name ${svg} NAME_WE)
        foreach(scale 1 2)
            math(EXPR size "16 * ${scale}")
            if(scale EQUAL 1)
                set(png ${out_dir}/${name}.png)
            else()
                set(png ${out_dir}/${name}@${scale}x.png)
            endif()
            add_custom_command(OUTPUT ${png}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
                COMMAND ${NAPORIS_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
                DEPENDS ${svg}
                COMMENT "Rendering ${name} at ${size} px"
                VERBATIM)
            list(APPEND pngs ${png})
        endforeach()
    endforeach()
    qt_add_resources(${target} naporis_icons PREFIX /naporis/icons BASE ${out_dir} FILES ${pngs})
endfunction()
