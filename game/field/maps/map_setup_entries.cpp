// The set-up entries that are a rule or two of flag tests and plain actions
// (objects emptied, moved, retyped or given other dialogue; layout cells,
// colours, tiles, flags and scroll words set), each one SetupRecord.
#include "game/field/maps/map_setup.h"

// Entry 1. Event 8: slot 19 goes.
ORBT_ROUTINE(051B68, loc_51B68) { return run_setup(SELF, SetupRecord{{when(e_set(8)), {empty(19)}}}); }

// Entry 2. Event 10: slots 12-14 go.
ORBT_ROUTINE(051B6C, loc_51B6C) { return run_setup(SELF, SetupRecord{{when(e_set(10)), {empty(12), empty(13), empty(14)}}}); }

// Entry 3. Temporary flag 19: slot 12 goes.
ORBT_ROUTINE(051B70, loc_51B70) { return run_setup(SELF, SetupRecord{{when(t_set(19)), {empty(12)}}}); }

// Entry 4. Event 11: slots 12-14 go.
ORBT_ROUTINE(051B74, loc_51B74) { return run_setup(SELF, SetupRecord{{when(e_set(11)), {empty(12), empty(13), empty(14)}}}); }

// Entry 6. Event 16: slots 12-15 go.
ORBT_ROUTINE(051B7C, loc_51B7C) { return run_setup(SELF, SetupRecord{{when(e_set(16)), {empty(12), empty(13), empty(14), empty(15)}}}); }

// Entry 7. Event 17: slot 16 goes.
ORBT_ROUTINE(051B80, loc_51B80) { return run_setup(SELF, SetupRecord{{when(e_set(17)), {empty(16)}}}); }

// Entry 11. Temporary flag 0: two BG cells change.
ORBT_ROUTINE(051B90, loc_51B90) { return run_setup(SELF, SetupRecord{{when(t_set(0)), {cell(kSetupBG, 11, 7, 0x29), cell(kSetupBG, 11, 8, 0x2A)}}}); }

// Entry 12. Until event 42: slot 16 goes.
ORBT_ROUTINE(051B94, loc_51B94) { return run_setup(SELF, SetupRecord{{when(e_clear(42)), {empty(16)}}}); }

// Entry 13. Until event 51: line 3's other colours, slots 12 and 13 moved, 14 and 15 gone.
ORBT_ROUTINE(051B98, loc_51B98) { return run_setup(SELF, SetupRecord{{when(e_clear(51)), {colours(3, 0, MapSetup13_Colours, 16), set_x(12, 0x0210), set_y(12, 0x0160), set_x(13, 0x0220), set_y(13, 0x0170), empty(14), empty(15)}}}); }

// Entry 14. Event 51: slots 12 and 13 go.
ORBT_ROUTINE(051B9C, loc_51B9C) { return run_setup(SELF, SetupRecord{{when(e_set(51)), {empty(12), empty(13)}}}); }

// Entry 15. Until event 51: line 3's other colours, slots 15 and 16 gone.
ORBT_ROUTINE(051BA0, loc_51BA0) { return run_setup(SELF, SetupRecord{{when(e_clear(51)), {colours(3, 0, MapSetup13_Colours, 16), empty(15), empty(16)}}}); }

// Entry 16. Event 51: slots 12-14 and 17 go.
ORBT_ROUTINE(051BA4, loc_51BA4) { return run_setup(SELF, SetupRecord{{when(e_set(51)), {empty(12), empty(13), empty(14), empty(17)}}}); }

// Entry 17. Event 52: slots 12-17 go.
ORBT_ROUTINE(051BA8, loc_51BA8) { return run_setup(SELF, SetupRecord{{when(e_set(52)), {empty_run(12, 6)}}}); }

// Entry 18. Until event 51: tiles 0x373 and 0x377 drawn from the cartridge.
ORBT_ROUTINE(051BAC, loc_51BAC) { return run_setup(SELF, SetupRecord{{when(e_clear(51)), {vram_words(0x373, MapSetup18_TileA), vram_words(0x377, MapSetup18_TileB)}}}); }

// Entry 19. Line 0 colours 10 and 11.
ORBT_ROUTINE(051BB0, loc_51BB0) { return run_setup(SELF, SetupRecord{{always(), {colour_pair(0, 10, 0x068A0468)}}}); }

// Entry 20. Temporary flags 9, 10 and 13-16 cleared.
ORBT_ROUTINE(051BB4, loc_51BB4) { return run_setup(SELF, SetupRecord{{always(), {temp_clear(9), temp_clear(10), temp_clear(13), temp_clear(14), temp_clear(15), temp_clear(16)}}}); }

// Entry 23. Temporary flags 11, 12, 17 and 18 cleared.
ORBT_ROUTINE(051BC0, loc_51BC0) { return run_setup(SELF, SetupRecord{{always(), {temp_clear(11), temp_clear(12), temp_clear(17), temp_clear(18)}}}); }

// Entry 24. Until event 11: temporary flag 19 cleared.
ORBT_ROUTINE(051BC4, loc_51BC4) { return run_setup(SELF, SetupRecord{{when(e_clear(11)), {temp_clear(19)}}}); }

// Entry 27. Nothing.
ORBT_ROUTINE(051BD0, loc_51BD0) { return run_setup(SELF, SetupRecord{{always(), {}}}); }

// Entry 28. Nothing.
ORBT_ROUTINE(051BD4, loc_51BD4) { return run_setup(SELF, SetupRecord{{always(), {}}}); }

// Entry 29. Until event 52: slot 13 goes.
ORBT_ROUTINE(051BD8, loc_51BD8) { return run_setup(SELF, SetupRecord{{when(e_clear(52)), {empty(13)}}}); }

// Entry 30. Event 218, or not yet 99: slot 14 goes.
ORBT_ROUTINE(051BDC, loc_51BDC) { return run_setup(SELF, SetupRecord{{either(e_set(218), e_clear(99)), {empty(14)}}}); }

// Entry 31. Event 66 before 99: slot 12 goes.
ORBT_ROUTINE(051BE0, loc_51BE0) { return run_setup(SELF, SetupRecord{{both(e_clear(99), e_set(66)), {empty(12)}}}); }

// Entry 33. Event 48 before 101: slot 12 goes.
ORBT_ROUTINE(051BE8, loc_51BE8) { return run_setup(SELF, SetupRecord{{both(e_clear(101), e_set(48)), {empty(12)}}}); }

// Entry 34. Event 217, or 48 before 101: slot 14 goes.
ORBT_ROUTINE(051BEC, loc_51BEC) { return run_setup(SELF, SetupRecord{{either_both(e_set(217), e_clear(101), e_set(48)), {empty(14)}}}); }

// Entry 35. Event 101: slots 12-15 and 17-20 go, and other art from tile 0x2DB.
ORBT_ROUTINE(051BF0, loc_51BF0) { return run_setup(SELF, SetupRecord{{when(e_set(101)), {empty_run(12, 4), empty_run(17, 4), nem(0x2DB, MapSetup35_Art)}}}); }

// Entry 36. Event 101: slot 12 goes.
ORBT_ROUTINE(051BF4, loc_51BF4) { return run_setup(SELF, SetupRecord{{when(e_set(101)), {empty(12)}}}); }

// Entry 37. Event 101: slots 12-14 go.
ORBT_ROUTINE(051BF8, loc_51BF8) { return run_setup(SELF, SetupRecord{{when(e_set(101)), {empty(12), empty(13), empty(14)}}}); }

// Entry 39. Colours of lines 0 and 1.
ORBT_ROUTINE(051C00, loc_51C00) { return run_setup(SELF, SetupRecord{{always(), {colour(0, 12, 0x0680), colour(0, 13, 0x0640), colour(1, 3, 0x068A), colour(1, 4, 0x0468), colour(1, 5, 0x0024)}}}); }

// Entry 40. Line 1 colours 1-5.
ORBT_ROUTINE(051C04, loc_51C04) { return run_setup(SELF, SetupRecord{{always(), {colours(1, 1, MapSetup40_Colours, 5)}}}); }

// Entry 48. Line 1 colours 2-7.
ORBT_ROUTINE(051C24, loc_51C24) { return run_setup(SELF, SetupRecord{{always(), {colours(1, 2, MapSetup48_Colours, 6)}}}); }

// Entry 50. Event 125, or neither 70 nor 66: slots 13 and 14 go.
ORBT_ROUTINE(051C2C, loc_51C2C) { return run_setup(SELF, SetupRecord{{either_both(e_set(125), e_clear(70), e_clear(66)), {empty(13), empty(14)}}}); }

// Entry 51. The BG scroll at (0x160, 0x160).
ORBT_ROUTINE(051C30, loc_51C30) { return run_setup(SELF, SetupRecord{{always(), {ram_word(PlaneB_ScrollX, 0x0160), ram_word(PlaneB_ScrollY, 0x0160)}}}); }

// Entry 52. Line 3 colours 0-13.
ORBT_ROUTINE(051C34, loc_51C34) { return run_setup(SELF, SetupRecord{{always(), {colours(3, 0, MapSetup52_Colours, 14)}}}); }

// Entry 54. Slot 13 goes.
ORBT_ROUTINE(051C3C, loc_51C3C) { return run_setup(SELF, SetupRecord{{always(), {empty(13)}}}); }

// Entry 55. Line 1 colours 1-5.
ORBT_ROUTINE(051C40, loc_51C40) { return run_setup(SELF, SetupRecord{{always(), {colours(1, 1, MapSetup55_Colours, 5)}}}); }

// Entry 57. Event 103: an FG and a BG cell change.
ORBT_ROUTINE(051C48, loc_51C48) { return run_setup(SELF, SetupRecord{{when(e_set(103)), {cell(kSetupFG, 9, 5, 0x8F), cell(kSetupBG, 9, 6, 0x90)}}}); }

// Entry 58. Until event 101 slots 16 and 19 go, after it slot 21.
ORBT_ROUTINE(051C4C, loc_51C4C) { return run_setup(SELF, SetupRecord{{when(e_clear(101)), {empty(16), empty(19)}}, SetupLink::Otherwise, {always(), {empty(21)}}}); }

// Entry 59. Temporary flag 20: both layouts replaced.
ORBT_ROUTINE(051C50, loc_51C50) { return run_setup(SELF, SetupRecord{{when(t_set(20)), {kos(MapSetup59_LayoutFG, Map_LayoutFG), kos(MapSetup59_LayoutBG, Map_LayoutBG)}}}); }

// Entry 60. Temporary flag 22: both layouts replaced.
ORBT_ROUTINE(051C54, loc_51C54) { return run_setup(SELF, SetupRecord{{when(t_set(22)), {kos(MapSetup60_LayoutBG, Map_LayoutBG), kos(MapSetup60_LayoutFG, Map_LayoutFG)}}}); }

// Entry 64. Line 0 colours 3-9, 12 and 13.
ORBT_ROUTINE(051C64, loc_51C64) { return run_setup(SELF, SetupRecord{{always(), {colours(0, 3, MapSetup64_Colours, 7), colour(0, 12, 0x0068), colour(0, 13, 0x0680)}}}); }

// Entry 67. Event 112: slot 12 goes.
ORBT_ROUTINE(051C70, loc_51C70) { return run_setup(SELF, SetupRecord{{when(e_set(112)), {empty(12)}}}); }

// Entry 68. Event 136: slot 12 goes. Event 133: BG cells change and line 0 colour 1 is black.
ORBT_ROUTINE(051C74, loc_51C74) { return run_setup(SELF, SetupRecord{{when(e_set(136)), {empty(12)}}, SetupLink::Then, {when(e_set(133)), {cell(kSetupBG, 47, 9, 0x56, 0x57, 64, 0x5E, 65, 0x5F), colour(0, 1, 0)}}}); }

// Entry 69. Event 105: slot 12 goes (and D0 = 0).
ORBT_ROUTINE(051C78, loc_51C78) { return run_setup(SELF, SetupRecord{{when(e_set(105)), {clear_d0(), empty(12)}}}); }

// Entry 70. Sprites sorted in the tall window.
ORBT_ROUTINE(051C7C, loc_51C7C) { return run_setup(SELF, SetupRecord{{always(), {ram_byte(Field_TallSpriteWindow, 1)}}}); }

// Entry 71. Temporary flag 25 cleared.
ORBT_ROUTINE(051C80, loc_51C80) { return run_setup(SELF, SetupRecord{{always(), {temp_clear(25)}}}); }

// Entry 72. Until event 19: four BG cells change.
ORBT_ROUTINE(051C84, loc_51C84) { return run_setup(SELF, SetupRecord{{when(e_clear(19)), {cell(kSetupBG, 15, 14, 0x0E, 0x0F, 32, 0x16, 33, 0x17)}}}); }

// Entry 73. Event 131: slot 12 goes.
ORBT_ROUTINE(051C88, loc_51C88) { return run_setup(SELF, SetupRecord{{when(e_set(131)), {empty(12)}}}); }

// Entry 74. Event 144: slots 12 and 13 become objects 0x22C that talk with string 0x1D.
ORBT_ROUTINE(051C8C, loc_51C8C) { return run_setup(SELF, SetupRecord{{when(e_set(144)), {set_type(12, 0x022C), set_x(12, 0x0100), set_y(12, 0x0150), set_dialogue(12, 0x1D), set_type(13, 0x022C), set_x(13, 0x0110), set_y(13, 0x0150), set_dialogue(13, 0x1D)}}}); }

// Entry 75. Until event 157: slot 24 goes.
ORBT_ROUTINE(051C90, loc_51C90) { return run_setup(SELF, SetupRecord{{when(e_clear(157)), {empty(24)}}}); }

// Entry 76. Event 161: slot 14 goes.
ORBT_ROUTINE(051C94, loc_51C94) { return run_setup(SELF, SetupRecord{{when(e_set(161)), {empty(14)}}}); }

// Entry 77. Event 158: slots 14-16 go.
ORBT_ROUTINE(051C98, loc_51C98) { return run_setup(SELF, SetupRecord{{when(e_set(158)), {empty(14), empty(15), empty(16)}}}); }

// Entry 78. Event 218, or not yet 161: slot 15 goes.
ORBT_ROUTINE(051C9C, loc_51C9C) { return run_setup(SELF, SetupRecord{{either(e_set(218), e_clear(161)), {empty(15)}}}); }

// Entry 79. Until event 158: slots 37-42 go.
ORBT_ROUTINE(051CA0, loc_51CA0) { return run_setup(SELF, SetupRecord{{when(e_clear(158)), {empty_run(37, 6)}}}); }

// Entry 80. Event 158: slot 13 goes.
ORBT_ROUTINE(051CA4, loc_51CA4) { return run_setup(SELF, SetupRecord{{when(e_set(158)), {empty(13)}}}); }

// Entry 81. Event 158: slot 12 goes.
ORBT_ROUTINE(051CA8, loc_51CA8) { return run_setup(SELF, SetupRecord{{when(e_set(158)), {empty(12)}}}); }

// Entry 82. Event 158: slots 13 and 14 go.
ORBT_ROUTINE(051CAC, loc_51CAC) { return run_setup(SELF, SetupRecord{{when(e_set(158)), {empty(13), empty(14)}}}); }

// Entry 83. Until event 158: slots 15-17 go.
ORBT_ROUTINE(051CB0, loc_51CB0) { return run_setup(SELF, SetupRecord{{when(e_clear(158)), {empty(15), empty(16), empty(17)}}}); }

// Entry 84. Event 150: slots 15 and 16 become objects 0x104.
ORBT_ROUTINE(051CB4, loc_51CB4) { return run_setup(SELF, SetupRecord{{when(e_set(150)), {set_type(15, 0x0104), set_x(15, 0x02E0), set_type(16, 0x0104), set_x(16, 0x0310)}}}); }

// Entry 86. Event 215: slot 12 talks with string 0x26; else event 151: slot 12 goes.
ORBT_ROUTINE(051CBC, loc_51CBC) { return run_setup(SELF, SetupRecord{{when(e_set(215)), {set_dialogue(12, 0x26)}}, SetupLink::Otherwise, {when(e_set(151)), {empty(12)}}}); }

// Entry 87. Event 215, or not yet 151: slot 15 goes.
ORBT_ROUTINE(051CC0, loc_51CC0) { return run_setup(SELF, SetupRecord{{either(e_set(215), e_clear(151)), {empty(15)}}}); }

// Entry 90. Event 158: slot 36 becomes an object 0x3C.
ORBT_ROUTINE(051CCC, loc_51CCC) { return run_setup(SELF, SetupRecord{{when(e_set(158)), {set_type(36, 0x003C)}}}); }

// Entry 91. Until event 47: line 3 colours 1-7.
ORBT_ROUTINE(051CD0, loc_51CD0) { return run_setup(SELF, SetupRecord{{when(e_clear(47)), {colours(3, 1, MapSetup91_Colours, 7)}}}); }

// Entry 93. Event 47: slots 12, 13 and 15 go.
ORBT_ROUTINE(051CD8, loc_51CD8) { return run_setup(SELF, SetupRecord{{when(e_set(47)), {empty(12), empty(13), empty(15)}}}); }

// Entry 94. Event 101 or 96: slots 13-17 go.
ORBT_ROUTINE(051CDC, loc_51CDC) { return run_setup(SELF, SetupRecord{{either(e_set(101), e_set(96)), {empty(13), empty(14), empty(15), empty(16), empty(17)}}}); }

// Entry 95. Event 147: slot 12 goes.
ORBT_ROUTINE(051CE0, loc_51CE0) { return run_setup(SELF, SetupRecord{{when(e_set(147)), {empty(12)}}}); }

// Entry 96. Event 148: slot 14 talks with string 0x59.
ORBT_ROUTINE(051CE4, loc_51CE4) { return run_setup(SELF, SetupRecord{{when(e_set(148)), {set_dialogue(14, 0x59)}}}); }

// Entry 97. Event 158: slot 12 goes.
ORBT_ROUTINE(051CE8, loc_51CE8) { return run_setup(SELF, SetupRecord{{when(e_set(158)), {empty(12)}}}); }

// Entry 98. Event 152: slots 12 and 13 go.
ORBT_ROUTINE(051CEC, loc_51CEC) { return run_setup(SELF, SetupRecord{{when(e_set(152)), {empty(12), empty(13)}}}); }

// Entry 99. Event 154: slots 12-17 go.
ORBT_ROUTINE(051CF0, loc_51CF0) { return run_setup(SELF, SetupRecord{{when(e_set(154)), {empty_run(12, 6)}}}); }

// Entry 102. Until event 53: slots 19-21 go.
ORBT_ROUTINE(051CFC, loc_51CFC) { return run_setup(SELF, SetupRecord{{when(e_clear(53)), {empty(19), empty(20), empty(21)}}}); }

// Entry 104. Event 218, or not yet 217: slots 12 and 13 go.
ORBT_ROUTINE(051D04, loc_51D04) { return run_setup(SELF, SetupRecord{{either(e_set(218), e_clear(217)), {empty(12), empty(13)}}}); }

// Entry 105. Event 228: slot 12 goes.
ORBT_ROUTINE(051D08, loc_51D08) { return run_setup(SELF, SetupRecord{{when(e_set(228)), {empty(12)}}}); }

// Entry 106. Event 66: slots 12 and 13 go.
ORBT_ROUTINE(051D0C, loc_51D0C) { return run_setup(SELF, SetupRecord{{when(e_set(66)), {empty(12), empty(13)}}}); }

// Entry 107. Event 49: slots 12-14 go.
ORBT_ROUTINE(051D10, loc_51D10) { return run_setup(SELF, SetupRecord{{when(e_set(49)), {empty(12), empty(13), empty(14)}}}); }

// Entry 109. An FG cell changes.
ORBT_ROUTINE(051D18, loc_51D18) { return run_setup(SELF, SetupRecord{{always(), {cell(kSetupFG, 9, 6, 0xB5)}}}); }

// Entry 110. Event 158: a BG cell pair changes.
ORBT_ROUTINE(051D1C, loc_51D1C) { return run_setup(SELF, SetupRecord{{when(e_set(158)), {cell(kSetupBG, 21, 13, 0x18, 0x19)}}}); }

// Entry 111. Event 218: slots 12 and 13 go, else slots 14 and 15.
ORBT_ROUTINE(051D20, loc_51D20) { return run_setup(SELF, SetupRecord{{when(e_set(218)), {empty(12), empty(13)}}, SetupLink::Otherwise, {always(), {empty(14), empty(15)}}}); }

// Entry 112. Event 26: slot 12 becomes an object 0x38 at (0x110, 0x2D0); slots 20 and 21 go.
ORBT_ROUTINE(051D24, loc_51D24) { return run_setup(SELF, SetupRecord{{when(e_set(26)), {set_type(12, 0x0038), set_x(12, 0x0110), set_y(12, 0x02D0), empty(20), empty(21)}}}); }

// Entry 113. Event 25: slot 22 goes.
ORBT_ROUTINE(051D28, loc_51D28) { return run_setup(SELF, SetupRecord{{when(e_set(25)), {empty(22)}}}); }

// Entry 117. Event 36: slot 14 becomes an object 0x330, else slot 15 goes.
ORBT_ROUTINE(051D38, loc_51D38) { return run_setup(SELF, SetupRecord{{when(e_set(36)), {set_type(14, 0x0330)}}, SetupLink::Otherwise, {always(), {empty(15)}}}); }

// Entry 118. Event 42, or not yet 40: slots 13-16 go.
ORBT_ROUTINE(051D3C, loc_51D3C) { return run_setup(SELF, SetupRecord{{either(e_set(42), e_clear(40)), {empty(13), empty(14), empty(15), empty(16)}}}); }

// Entry 119. Event 101 before 47: slot 13 goes.
ORBT_ROUTINE(051D40, loc_51D40) { return run_setup(SELF, SetupRecord{{both(e_clear(47), e_set(101)), {empty(13)}}}); }

// Entry 120. Event 45 before 47: a BG cell changes.
ORBT_ROUTINE(051D44, loc_51D44) { return run_setup(SELF, SetupRecord{{both(e_clear(47), e_set(45)), {cell(kSetupBG, 21, 18, 0x01)}}}); }

// Entry 121. Until event 125: slots 14 and 15 go.
ORBT_ROUTINE(051D48, loc_51D48) { return run_setup(SELF, SetupRecord{{when(e_clear(125)), {empty(14), empty(15)}}}); }

// Entry 122. Event 186: slot 12 goes.
ORBT_ROUTINE(051D4C, loc_51D4C) { return run_setup(SELF, SetupRecord{{when(e_set(186)), {empty(12)}}}); }

// Entry 123. Event 179: slots 13-17 go.
ORBT_ROUTINE(051D50, loc_51D50) { return run_setup(SELF, SetupRecord{{when(e_set(179)), {empty(13), empty(14), empty(15), empty(16), empty(17)}}}); }

// Entry 124. Event 182: slots 14-19 go.
ORBT_ROUTINE(051D54, loc_51D54) { return run_setup(SELF, SetupRecord{{when(e_set(182)), {empty(14), empty(15), empty(16), empty(17), empty(18), empty(19)}}}); }

// Entry 125. Event 170: slot 13 becomes an object 0x38 at (0x1B0, 0x1A0) and slots 14-16 go; else slot 17 goes.
ORBT_ROUTINE(051D58, loc_51D58) { return run_setup(SELF, SetupRecord{{when(e_set(170)), {set_type(13, 0x0038), set_x(13, 0x01B0), set_y(13, 0x01A0), empty(14), empty(15), empty(16)}}, SetupLink::Otherwise, {always(), {empty(17)}}}); }

// Entry 126. Event 218, or not yet 148: slots 16-18 go.
ORBT_ROUTINE(051D5C, loc_51D5C) { return run_setup(SELF, SetupRecord{{either(e_set(218), e_clear(148)), {empty(16), empty(17), empty(18)}}}); }

// Entry 127. Event 40: slot 16 goes.
ORBT_ROUTINE(051D60, loc_51D60) { return run_setup(SELF, SetupRecord{{when(e_set(40)), {empty(16)}}}); }

// Entry 130. Until temporary flag 28 slots 12-15 go; until 29 slots 16-20.
ORBT_ROUTINE(051D6C, loc_51D6C) { return run_setup(SELF, SetupRecord{{when(t_clear(28)), {empty(12), empty(13), empty(14), empty(15)}}, SetupLink::Then, {when(t_clear(29)), {empty(16), empty(17), empty(18), empty(19), empty(20)}}}); }

// Entry 132. Temporary flag 8 cleared.
ORBT_ROUTINE(051D74, loc_51D74) { return run_setup(SELF, SetupRecord{{always(), {temp_clear(8)}}}); }
