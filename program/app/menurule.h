// The rule that enables and greys the menu commands that need a picked locomotive or a result.
// "&Set data ..." and "&About ..." are always enabled.
#pragma once

// A locomotive has been picked in the locomotive data dialog (or a pick refused there):
// the four calculations and "Input Data"; "Boiler with Superheater" and "Performance at Speed"
// of "&Print" only when their last calculation is of the locomotive now on screen.
void EnableLocomotiveCommands(void);
// A boiler performance or tractive effort calculation of the locomotive on screen is complete
// and in the report: " ..and Results".
void EnableResultsCommand(void);
// The report no longer holds a result of the locomotive on screen (another one is loaded or
// inserted): " ..and Results".
void GreyResultsCommand(void);
// The locomotive data dialog closes: the calculations and every print command.
void GreyLocomotiveCommands(void);
// A speed calculation has completed: "Performance at Speed" of "&Print".
void EnableSpeedPrintCommand(void);
// A boiler with superheater calculation has completed: "Boiler with Superheater" of "&Print".
void EnableSuperheaterPrintCommand(void);
