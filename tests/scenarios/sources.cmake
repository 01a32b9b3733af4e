# Every scenario here and in its subfolders (but the runner's own, below) is a ctest case:
# `summerpark --headless --scenario FILE` must exit 0. One in a subfolder is named after it too
# (scenario.riding.TrailRide).
file(GLOB_RECURSE SP_SCENARIOS CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/tests/scenarios
     ${CMAKE_SOURCE_DIR}/tests/scenarios/*.yaml)
list(FILTER SP_SCENARIOS EXCLUDE REGEX "^runner/")
foreach(relative IN LISTS SP_SCENARIOS)
  set(scenario ${CMAKE_SOURCE_DIR}/tests/scenarios/${relative})
  string(REGEX REPLACE "\\.yaml$" "" name ${relative})
  string(REPLACE "/" "." name ${name})
  add_test(NAME scenario.${name} COMMAND summerpark --headless --scenario ${scenario})
  set_tests_properties(scenario.${name} PROPERTIES ENVIRONMENT "SUMMERPARK_SCENES_DIR=${CMAKE_SOURCE_DIR}/scenes")
endforeach()

# The runner's own failures: a scenario that fails (exit 1) and files that are bad (exit 2)
# must say where and why.
function(sp_scenario_outcome name file code pattern)
  add_test(NAME scenario_runner.${name}
           COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:summerpark>
                   -DFILE=${CMAKE_SOURCE_DIR}/tests/scenarios/runner/${file} -DCODE=${code}
                   "-DPATTERN=${pattern}" -P ${CMAKE_SOURCE_DIR}/tests/scenarios/runner/Outcome.cmake)
  set_tests_properties(scenario_runner.${name} PROPERTIES ENVIRONMENT "SUMMERPARK_SCENES_DIR=${CMAKE_SOURCE_DIR}/scenes")
endfunction()
sp_scenario_outcome(failures Failing.yaml 1 "Failing.yaml:2: expect {scene: Elsewhere}: found RunnerTest")
sp_scenario_outcome(bad_step BadStep.yaml 2 "BadStep.yaml:3: unknown step 'jump'")
sp_scenario_outcome(bad_type BadType.yaml 2 "BadType.yaml:2: no component type named 'Nobody'")
sp_scenario_outcome(bad_yaml BadYaml.yaml 2 "BadYaml.yaml:3: end of sequence flow not found")
sp_scenario_outcome(tap_covered TapCovered.yaml 1 "TapCovered.yaml:5: tap Canvas/Characters: the touch lands on 'Canvas/Loading'")
sp_scenario_outcome(walk_stuck WalkStuck.yaml 1 "WalkStuck.yaml:9: walk {to: Park/Entrance/LampNorthEast, within: 3}: not there in 3 s: the player got stuck at (0.0, 0.0, -86.0) and stopped at (0.0, 0.0, -86.0), 8.5 m from Park/Entrance/LampNorthEast (9 m left along the way)")
sp_scenario_outcome(walk_no_way WalkNoWay.yaml 1 "WalkNoWay.yaml:7: walk {to: Park/Lagoon/Water, within: 60}: no way from (")
