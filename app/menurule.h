// The rule that enables and greys the menu commands that need a picked locomotive or a result.
// "&Set data ..." and "&About ..." are always enabled.
#pragma once

// A locomotive has been picked in the locomotive data dialog (or a pick refused there):
// the two calculations and "Input Data".
void EnableLocomotiveCommands(void);
// A boiler performance or tractive effort dialog has handled a command: " ..and Results".
void EnableResultsCommand(void);
// The locomotive data dialog closes: the calculations and both print commands.
void GreyLocomotiveCommands(void);
