// Control numbers of the performance at speed dialog SPEEDDL.
#pragma once

#define IDC_SPEEDFROM        501  // mph
#define IDC_SPEEDTO          502  // mph
#define IDC_SPEEDSTEP        503  // mph
#define IDC_ADHESIONFACTOR   504  // weight on the coupled wheels / tractive effort
#define IDC_WATERRATE        505  // lb of steam per IHP hour
#define IDC_SUPERHEATED      506  // check box
#define IDC_CALCSPEED        507  // "Calculate"
#define IDC_SPEEDFACTORS     508  // check box: the builders' speed factors, not the cylinders
#define IDC_NOMINALEFFORT    511  // lb
#define IDC_FACTOROFADHESION 512  // of the design: adhesive weight / nominal effort
#define IDC_MAXIHP           513
#define IDC_MAXIHPSPEED      514  // mph
#define IDC_LIMITSPEEDS      515  // the governing limits and the speeds where each begins
#define IDC_EVAPORATIONUSED  516  // lb/hr, from the boiler calculation
#define IDC_GRATELOADINGUSED 517  // lb/sq ft hr, of that calculation
#define IDC_SPEEDRESULTS     518  // the results' group, whose caption names the boiler model
#define IDC_STEAMTEMPUSED    519  // deg C, of the cylinder model's boiler side
#define IDC_MAXIHPCUTOFF     521  // per cent of the stroke, at the greatest IHP
#define IDC_MAXIHPWATERRATE  522  // lb of steam per IHP hour, at the greatest IHP
#define IDC_SPEEDCHART       520  // the frame the chart is drawn in
#define IDC_SPEEDDESIGN      530  // the name of the design on screen
