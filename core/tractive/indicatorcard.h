// The ideal indicator card of one cylinder stroke: admission at constant pressure, expansion,
// release, exhaust at the back pressure, compression and pre-admission; its area is the ideal
// mean effective pressure. Volumes are shares of the swept volume, pressures psia.
#pragma once

// The expansion line from cut-off: index n1 up to the volume ratio rStar (to the cut-off
// volume), n2 beyond it.
struct ExpansionLine {
    double n1 = 0, n2 = 0;
    double rStar = 0;  // infinite where the steam stays superheated
};

// The work of p V^n = const from (va, pa) to vb, per unit swept volume.
double PolytropicWork(double pa, double va, double vb, double n);

// What the expansion line from (v1, pc) does to v2: its work and its end pressure.
struct Expansion {
    double work = 0;
    double endPressure = 0;
};
Expansion Expand(const ExpansionLine &line, double pc, double v1, double v2);

struct CardPoints {
    double clearance = 0;   // c0
    double cutOff = 0;      // c
    double release = 0;     // r
    double compression = 0; // k
    double preAdmission = 0;// q
    double admission = 0;   // pc, psia
    double back = 0;        // pb', psia
};

// The ideal MEP of the card, psi.
double IdealMep(const CardPoints &card, const ExpansionLine &line, double compressionIndex);

// The initial condensation's share of the steam at cut-off c, before the condensation
// multiple: C(c) and, for a superheated engine, the superheat T_F(c) (deg F) that prevents it.
double CondensationShare(double c);
double PreventingSuperheat(double c);
