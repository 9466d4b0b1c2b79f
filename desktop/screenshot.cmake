# The demo's first page as the window shows it, for the AppStream metadata:
# the demo played headless to its first snapshot, drawn by lnkit shot.
# -DLESSONPLAY= -DLNKIT= -DDEMO=the built demo folder -DOUT=the PNG
get_filename_component(out_dir ${OUT} DIRECTORY)
set(dump ${out_dir}/demo-snapshot.txt)
file(REMOVE ${dump})
execute_process(COMMAND ${LESSONPLAY} --keys snap --dump ${dump} DEMO.CNF
  WORKING_DIRECTORY ${DEMO} RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
# 3: the input script ran out, as it should, at the first page's wait.
if(NOT rc EQUAL 3)
  message(FATAL_ERROR "the demo did not play to its first page (exit code ${rc})")
endif()
set(shots ${out_dir}/demo-shot)
execute_process(COMMAND ${LNKIT} shot ${dump} ${shots}.png COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${shots}-0001.png ${OUT})
file(GLOB rest ${shots}-*.png)
file(REMOVE ${dump} ${rest})
