// Region 2 of IAPWS-IF97: the dimensionless Gibbs free energy gamma = gamma0 + gammar, an ideal-gas
// part and a residual part, and the properties that follow from it.
#include "region2.h"

#include <cmath>

#include "if97gibbs.h"
#include "if97terms.h"

namespace if97 {

namespace {

struct IdealTerm {
    int i;  // the row of the document's table
    int J;
    double n;
};

// Table 10: coefficients and exponents of the ideal-gas part gamma0, i = 1 to 9.
// clang-format off
constexpr IdealTerm table10[] = {
    {1,  0, -0.96927686500217e1},
    {2,  1,  0.10086655968018e2},
    {3, -5, -0.56087911283020e-2},
    {4, -4,  0.71452738081455e-1},
    {5, -3, -0.40710498223928},
    {6, -2,  0.14240819171444e1},
    {7, -1, -0.43839511319450e1},
    {8,  2, -0.28408632460772},
    {9,  3,  0.21268463753307e-1},
};
// clang-format on

// Table 11: coefficients and exponents of the residual part gammar, i = 1 to 43.
// clang-format off
constexpr Term table11[] = {
    { 1,  1,  0, -0.17731742473213e-2},
    { 2,  1,  1, -0.17834862292358e-1},
    { 3,  1,  2, -0.45996013696365e-1},
    { 4,  1,  3, -0.57581259083432e-1},
    { 5,  1,  6, -0.50325278727930e-1},
    { 6,  2,  1, -0.33032641670203e-4},
    { 7,  2,  2, -0.18948987516315e-3},
    { 8,  2,  4, -0.39392777243355e-2},
    { 9,  2,  7, -0.43797295650573e-1},
    {10,  2, 36, -0.26674547914087e-4},
    {11,  3,  0,  0.20481737692309e-7},
    {12,  3,  1,  0.43870667284435e-6},
    {13,  3,  3, -0.32277677238570e-4},
    {14,  3,  6, -0.15033924542148e-2},
    {15,  3, 35, -0.40668253562649e-1},
    {16,  4,  1, -0.78847309559367e-9},
    {17,  4,  2,  0.12790717852285e-7},
    {18,  4,  3,  0.48225372718507e-6},
    {19,  5,  7,  0.22922076337661e-5},
    {20,  6,  3, -0.16714766451061e-10},
    {21,  6, 16, -0.21171472321355e-2},
    {22,  6, 35, -0.23895741934104e2},
    {23,  7,  0, -0.59059564324270e-17},
    {24,  7, 11, -0.12621808899101e-5},
    {25,  7, 25, -0.38946842435739e-1},
    {26,  8,  8,  0.11256211360459e-10},
    {27,  8, 36, -0.82311340897998e1},
    {28,  9, 13,  0.19809712802088e-7},
    {29, 10,  4,  0.10406965210174e-18},
    {30, 10, 10, -0.10234747095929e-12},
    {31, 10, 14, -0.10018179379511e-8},
    {32, 16, 29, -0.80882908646985e-10},
    {33, 16, 50,  0.10693031879409},
    {34, 18, 57, -0.33662250574171},
    {35, 20, 20,  0.89185845355421e-24},
    {36, 20, 35,  0.30629316876232e-12},
    {37, 20, 48, -0.42002467698208e-5},
    {38, 21, 21, -0.59056029685639e-25},
    {39, 22, 53,  0.37826947613457e-5},
    {40, 23, 39, -0.12768608934681e-14},
    {41, 24, 26,  0.73087610595061e-28},
    {42, 24, 40,  0.55414715350778e-16},
    {43, 24, 58, -0.94369707241210e-6},
};
// clang-format on

constexpr double pStar = 1e6;  // Pa
constexpr double TStar = 540;  // K

Gamma Gamma2(double p, double T) {
    const double pi = p / pStar;
    const double tau = TStar / T;
    Gamma g{std::log(pi), 1 / pi, 0};
    for (const IdealTerm &t : table10) {
        g.gamma += t.n * Power(tau, t.J);
        g.gamma_tau += t.n * t.J * Power(tau, t.J - 1);
    }
    // The residual part is a sum in pi and (tau - 0.5).
    const Series r = SumTerms(table11, pi, tau - 0.5);
    g.gamma += r.value;
    g.gamma_pi += r.d_x;
    g.gamma_tau += r.d_y;
    return g;
}

}  // namespace

double v2_pT(double p, double T) {
    return v_Gamma(Gamma2(p, T), p / pStar, p, T);
}

double h2_pT(double p, double T) {
    return h_Gamma(Gamma2(p, T), TStar / T, T);
}

double s2_pT(double p, double T) {
    return s_Gamma(Gamma2(p, T), TStar / T);
}

}  // namespace if97
