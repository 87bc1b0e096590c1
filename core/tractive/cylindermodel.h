// The cylinder model of road performance: at each speed an ideal indicator card gives the mean
// effective pressure at a cut-off, and a steam balance the steam the cylinders take at it. The
// cylinders govern where their greatest effort needs no more steam than the boiler raises; where
// it needs more, the boiler governs, at the cut-off that takes exactly the evaporation. The back
// pressure is the blastpipe's at the point's own steam flow. Pressures inside are psia.
#pragma once

#include "roadperf.h"

#include <optional>
#include <string>
#include <string_view>

// The dimensions the model reads and the boiler side, the evaporation and the outlet steam.
struct CylinderDesign {
    double cylinders = 0;         // n
    double boreIn = 0;            // d
    double strokeIn = 0;          // s
    double wheelDiaIn = 0;        // D
    double pressurePsig = 0;      // P
    double adhesiveWeightLb = 0;  // W; 0: no adhesion limit
    double nozzleDiaIn = 0;       // d_n, blast nozzle
    double flueCount = 0;         // superheater flues
    double evaporationLbHr = 0;   // E
    double steamTempC = 0;        // T_sh, the saturation temperature without elements
    double outletEnthalpy = 0;    // h0, kJ/kg
};

// The assumptions that no record field holds, each under the name a user may give it.
struct CylinderAssumptions {
    double clearanceSuperheated = 0.09;  // clearance_superheated, of the swept volume
    double clearanceSaturated = 0.08;    // clearance_saturated
    double maxCutoff = 0.75;             // max_cutoff, full gear: the cylinder limit
    std::optional<double> fullGear;      // full_gear, the card factor's cut-off; max_cutoff
    double leadRatio = 0.08;             // lead_ratio, lead / steam lap
    double exhaustLapRatio = 0;          // exhaust_lap_ratio, exhaust lap / steam lap
    double chestLossSuperheated = 0.05;  // chest_loss_superheated, per 1000 ft/min
    double chestLossSaturated = 0.08;    // chest_loss_saturated
    double portVelocity = 21;            // port_velocity, over piston speed / opening
    std::optional<double> expansionIndex;  // expansion_index; none: the adiabatic line
    double compressionIndex = 1.135;     // compression_index
    double condensation = 1;             // condensation, multiple of the initial condensation
    double scan = 16;                    // scan, cut-offs of the search for the greatest effort
    double adhesion = 4.0;               // adhesion, the factor of adhesion
};

// Sets the assumption of that name; the message "unknown parameter <name>" where the model has
// none of that name, else empty.
std::string SetCylinderAssumption(CylinderAssumptions &assumptions, std::string_view name,
                                  double value);

// A working point: a cut-off at a speed, chest pressure and back pressure.
struct CylinderState {
    double cutOff = 0;          // c
    double chestPsia = 0;       // p_a
    double admissionPsia = 0;   // p_c
    double backPsia = 0;        // p_b', never above p_c
    double mep = 0;             // K m_i, psi
    double tractiveEffortLb = 0;  // may be negative
    double steamLbHr = 0;       // M
    double admissionTempC = 0;  // T_c
    double admissionDensity = 0;  // rho_c, lb/ft3
    double saturationRatio = 0;   // r*, infinite where the expansion stays superheated
    double condensation = 0;    // chi
};

// The model of one design. The constructor makes the design's checks and throws
// CylinderFailure with the first that fails; the working points throw it too.
class CylinderModel {
public:
    CylinderModel(const CylinderDesign &design, const CylinderAssumptions &assumptions);

    bool Superheated() const { return superheated; }
    double CardFactor() const { return cardFactor; }
    double NominalTractiveEffortLb() const { return nominalEffort; }
    double OutletSuperheatF() const { return superheatF; }
    double SweptVolumeFt3() const { return sweptVolume; }

    double PistonSpeedAt(double speedMph) const;
    // p_a at a speed, before the regulator.
    double ChestPressure(double speedMph) const;
    // The back pressure of a steam flow, lb/hr.
    double BackPressure(double steamLbHr) const;
    // Sigma(v, c, p_a, p_b) and Sigma*(v, c, p_a), whose back pressure is its own flow's.
    CylinderState State(double speedMph, double cutOff, double chestPsia, double backPsia) const;
    CylinderState Coupled(double speedMph, double cutOff, double chestPsia) const;
    // The water rate of an isentropic expansion from the outlet steam to backPsia.
    double RankineBound(double backPsia) const;
    // The solution at one speed.
    RoadPoint Solve(double speedMph) const;

private:
    struct Admission;
    Admission Admit(double speedMph, double cutOff, double chestPsia) const;
    CylinderState Finish(const Admission &admission, double speedMph, double backPsia) const;
    // The greatest effort up to cutOffTop, and whether it lies inside the range.
    CylinderState Greatest(double speedMph, double chestPsia, double cutOffTop,
                           bool *inside) const;

    CylinderDesign design;
    CylinderAssumptions assumptions;
    double boilerPsia = 0;
    double boilerSaturationC = 0;
    double steamEnthalpy = 0;  // h_g at the boiler pressure
    bool superheated = false;
    double clearance = 0;
    double chestLoss = 0;
    double wireDrawingIndex = 0;
    double lowestCutOff = 0;
    double fullGear = 0;
    int scanCount = 0;
    double superheatF = 0;
    double sweptVolume = 0;
    double nominalEffort = 0;
    double cardFactor = 1;
};

// The cylinder model's performance over a range of speeds, or the message of its failure.
struct CylinderRoad {
    std::string error;  // empty when calculated
    bool superheated = false;
    double cardFactor = 0;
    RoadPerformance road;
};

// The message that refuses a range of speeds, or empty.
std::string CheckCylinderSpeeds(double fromMph, double toMph, double stepMph);
CylinderRoad CalculateCylinderRoad(const CylinderDesign &design,
                                   const CylinderAssumptions &assumptions, double fromMph,
                                   double toMph, double stepMph);
