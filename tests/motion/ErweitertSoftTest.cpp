// SPDX-License-Identifier: GPL-3.0-or-later
#include "motion/Erweitert.h"
#include "motion/Skalen.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

// The software extended type against the x87, bit for bit, on operands drawn
// from a fixed sequence that favours the hard cases: exact ties and halfway
// cases, cancellation, huge and tiny magnitudes, subnormals, overflow, NaNs,
// infinities, encodings the x87 refuses, and the int32 extremes.
//
// Where there is no x87 the same sequence runs without the hardware, and a
// checksum of all results, taken where the hardware agreed with every one of
// them, shows that this processor gives the same bits.

namespace {

constexpr int Paare = 10'000'000; // per operation

// SplitMix64: the same sequence on every processor and compiler.
class Zufall
{
public:
    std::uint64_t naechste()
    {
        m_zustand += 0x9E3779B97F4A7C15u;
        std::uint64_t z = m_zustand;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    std::uint32_t bis(std::uint32_t n) { return static_cast<std::uint32_t>(naechste() % n); }

private:
    std::uint64_t m_zustand = 0x5641'4E54'5245'4C4Cu;
};

constexpr std::uint64_t Ganzbit = std::uint64_t{1} << 63;

ErweitertSoft bits(std::uint16_t se, std::uint64_t m)
{
    return ErweitertSoft::ausBits(se, m);
}

std::int32_t zufallsInt32(Zufall &z)
{
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    switch (z.bis(6)) {
    case 0: {
        const std::int32_t extreme[] = {0,       1,       -1,         max,  min,  max - 1,
                                        min + 1, 1 << 30, -(1 << 30), 1000, -1000};
        return extreme[z.bis(sizeof extreme / sizeof extreme[0])];
    }
    case 1:
        return static_cast<std::int32_t>(z.bis(2001)) - 1000;
    default:
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(z.naechste()));
    }
}

// A significand with only its top `stellen` bits free: products and sums of
// such numbers land exactly on ties and halfway cases.
std::uint64_t kurzerSignifikand(Zufall &z, int stellen)
{
    const std::uint64_t m = z.naechste() | Ganzbit;
    return stellen >= 64 ? m : (m >> (64 - stellen)) << (64 - stellen);
}

// (Each draw is a statement of its own: the order in which a call's
// arguments are evaluated differs between compilers and processors.)
ErweitertSoft zufallsZahl(Zufall &z)
{
    const std::uint16_t vorzeichen = (z.naechste() & 1) != 0 ? 0x8000 : 0;
    const std::uint64_t signifikand = z.naechste() | Ganzbit;
    const auto mitExponent = [&](std::uint32_t e) {
        return bits(static_cast<std::uint16_t>(vorzeichen | e), signifikand);
    };
    switch (z.bis(12)) {
    case 0: // anywhere in the exponent range
        return mitExponent(1 + z.bis(0x7FFE));
    case 1:
    case 2: // the magnitudes the program sees
        return mitExponent(16383 - 40 + z.bis(80));
    case 3: // near overflow
        return mitExponent(0x7FFE - z.bis(70));
    case 4: // subnormal, or just above
        if ((z.naechste() & 1) != 0)
            return bits(vorzeichen, signifikand >> z.bis(64));
        return mitExponent(1 + z.bis(70));
    case 5: // an int32
        return ErweitertSoft(zufallsInt32(z));
    case 6:
    case 7: { // few significant bits: exact ties in products and sums
        const std::uint32_t e = 16383 - 40 + z.bis(80);
        const int stellen = 1 + static_cast<int>(z.bis(40));
        return bits(static_cast<std::uint16_t>(vorzeichen | e), kurzerSignifikand(z, stellen));
    }
    case 8: { // zeros, infinities, NaNs quiet and signalling, the indefinite
        const std::uint64_t nutzlast = z.naechste() >> 2;
        const ErweitertSoft sonder[] = {
            bits(vorzeichen, 0), bits(vorzeichen | 0x7FFF, Ganzbit),
            bits(vorzeichen | 0x7FFF, Ganzbit | (std::uint64_t{1} << 62) | nutzlast),
            bits(vorzeichen | 0x7FFF, Ganzbit | (nutzlast | 1)), bits(0xFFFF, 0xC000000000000000u)};
        return sonder[z.bis(5)];
    }
    case 9: // any 80 bits: unnormals, pseudo-denormals, pseudo-NaNs
        return bits(static_cast<std::uint16_t>(z.naechste()), signifikand);
    default: // near 0..1000 and the track's multiples of 0.05
        return ErweitertSoft(static_cast<std::int32_t>(z.bis(40001)) - 20000) *
            bits(0x3FFA, 0xCCCCCCCCCCCCCCCDu);
    }
}

// The second operand of a pair, often tied to the first so that exponents
// overlap, sums cancel and the smaller operand's bits fall on the halfway point.
ErweitertSoft partner(Zufall &z, ErweitertSoft a)
{
    const int e = a.vorzeichenExponent() & 0x7FFF;
    switch (z.bis(8)) {
    case 0: { // exponent a little below: bits meet the rounding position
        const int abstand = static_cast<int>(z.bis(70));
        const int eb = e - abstand;
        if (eb < 1)
            return zufallsZahl(z);
        const std::uint16_t vz = (z.naechste() & 1) != 0 ? 0x8000 : 0;
        const int stellen = 1 + static_cast<int>(z.bis(64));
        return bits(static_cast<std::uint16_t>(vz | eb), kurzerSignifikand(z, stellen));
    }
    case 1: { // nearly −a: cancellation
        const std::uint64_t m = a.signifikand() + (z.naechste() % 9) - 4;
        return bits(a.vorzeichenExponent() ^ 0x8000, (m & Ganzbit) != 0 || e == 0 ? m : a.signifikand());
    }
    case 2: // the same magnitude, either sign
        return bits(a.vorzeichenExponent() ^ ((z.naechste() & 1) != 0 ? 0x8000 : 0), a.signifikand());
    case 3: { // few bits at the same scale: products on a tie
        const int stellen = 1 + static_cast<int>(z.bis(40));
        return bits(a.vorzeichenExponent(), kurzerSignifikand(z, stellen));
    }
    default:
        return zufallsZahl(z);
    }
}

// Folds results into a checksum that is the same on every processor.
class Pruefsumme
{
public:
    void dazu(std::uint64_t wert)
    {
        m_summe ^= wert;
        m_summe *= 0x100000001B3u;
        m_summe ^= m_summe >> 29;
    }
    void dazu(ErweitertSoft x)
    {
        dazu(x.signifikand());
        dazu(x.vorzeichenExponent());
    }
    std::uint64_t wert() const { return m_summe; }

private:
    std::uint64_t m_summe = 0xCBF29CE484222325u;
};

std::string hex(Bitmuster b)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", b.vorzeichenExponent,
                  static_cast<unsigned long long>(b.signifikand));
    return text;
}

enum class Art { Plus, Minus, Mal, Vergleich, AusInt32, Runden };

struct Fall
{
    const char *name;
    Art art;
    std::uint64_t pruefsumme; // of all software results, proven against the x87
};

std::ostream &operator<<(std::ostream &os, const Fall &f)
{
    return os << f.name;
}

#if defined(VANTRELLO_X87_HARDWARE)
long double hardware(ErweitertSoft x)
{
    long double wert = 0;
    const std::uint64_t m = x.signifikand();
    const std::uint16_t se = x.vorzeichenExponent();
    std::memcpy(&wert, &m, 8);
    std::memcpy(reinterpret_cast<unsigned char *>(&wert) + 8, &se, 2);
    return wert;
}

Bitmuster hardwareErgebnis(Art art, long double a, long double b)
{
    switch (art) {
    case Art::Plus:
        return bitsVon(a + b);
    case Art::Minus:
        return bitsVon(a - b);
    default:
        return bitsVon(a * b);
    }
}

unsigned vergleichsBits(long double a, long double b)
{
    return (a == b ? 1u : 0u) | (a < b ? 2u : 0u) | (a <= b ? 4u : 0u) | (a > b ? 8u : 0u) |
        (a >= b ? 16u : 0u) | (a != b ? 32u : 0u);
}
#endif

unsigned vergleichsBits(ErweitertSoft a, ErweitertSoft b)
{
    return (a == b ? 1u : 0u) | (a < b ? 2u : 0u) | (a <= b ? 4u : 0u) | (a > b ? 8u : 0u) |
        (a >= b ? 16u : 0u) | (a != b ? 32u : 0u);
}

// Values to round: halves, near-integers, the saturation bound, far beyond.
ErweitertSoft zahlZumRunden(Zufall &z)
{
    const ErweitertSoft halb = bits(0x3FFE, Ganzbit);
    switch (z.bis(6)) {
    case 0:
        return ErweitertSoft(zufallsInt32(z)) + halb;
    case 1: { // an int32 plus or minus a little
        const std::uint32_t vorzeichen = (z.naechste() & 1) != 0 ? 0x8000 : 0;
        const std::uint32_t e = 16383 - 1 - z.bis(70);
        const ErweitertSoft winzig = bits(static_cast<std::uint16_t>(vorzeichen | e), z.naechste() | Ganzbit);
        return ErweitertSoft(zufallsInt32(z)) + winzig;
    }
    case 2: { // around the bound ±2^29
        const std::int32_t g = zeilenGrenze * ((z.naechste() & 1) != 0 ? 1 : -1);
        const ErweitertSoft nahe(g + static_cast<std::int32_t>(z.bis(5)) - 2);
        return nahe + ((z.naechste() & 1) != 0 ? halb : 0);
    }
    default:
        return zufallsZahl(z);
    }
}

bool endlich(ErweitertSoft x)
{
    return (x.vorzeichenExponent() & 0x7FFF) != 0x7FFF;
}
bool null(ErweitertSoft x)
{
    return (x.vorzeichenExponent() & 0x7FFF) == 0 && x.signifikand() == 0;
}

void zaehle(ErweitertSoft a, ErweitertSoft b, ErweitertSoft ergebnis, long &subnormal, long &ueberlauf,
            long &ausgeloescht, long &nan)
{
    const int e = ergebnis.vorzeichenExponent() & 0x7FFF;
    subnormal += e == 0 && ergebnis.signifikand() != 0 ? 1 : 0;
    ueberlauf += endlich(a) && endlich(b) && !endlich(ergebnis) ? 1 : 0;
    ausgeloescht += !null(a) && !null(b) && null(ergebnis) ? 1 : 0;
    nan += e == 0x7FFF && ergebnis.signifikand() != Ganzbit ? 1 : 0;
}

class GegenX87 : public ::testing::TestWithParam<Fall>
{
};

TEST_P(GegenX87, BitFuerBit)
{
    const Fall &fall = GetParam();
    Zufall z;
    Pruefsumme summe;
    long abweichungen = 0;
    std::string erste;
    // How often the hard cases came up: the test is only as strong as these.
    long subnormal = 0, ueberlauf = 0, ausgeloescht = 0, nan = 0;
    const auto melde = [&](const std::string &was) {
        if (++abweichungen <= 5)
            erste += was + "\n";
    };
    for (int i = 0; i < Paare; ++i) {
        switch (fall.art) {
        case Art::Plus:
        case Art::Minus:
        case Art::Mal: {
            const ErweitertSoft a = zufallsZahl(z);
            const ErweitertSoft b = partner(z, a);
            const ErweitertSoft soft = fall.art == Art::Plus ? a + b : fall.art == Art::Minus ? a - b : a * b;
            summe.dazu(soft);
            zaehle(a, b, soft, subnormal, ueberlauf, ausgeloescht, nan);
#if defined(VANTRELLO_X87_HARDWARE)
            const Bitmuster x87 = hardwareErgebnis(fall.art, hardware(a), hardware(b));
            if (x87 != bitsVon(soft))
                melde(hex(bitsVon(a)) + " " + hex(bitsVon(b)) + " x87 " + hex(x87) + " soft " +
                      hex(bitsVon(soft)));
#endif
            break;
        }
        case Art::Vergleich: {
            const ErweitertSoft a = zufallsZahl(z);
            const ErweitertSoft b = partner(z, a);
            const unsigned soft = vergleichsBits(a, b);
            summe.dazu(soft);
#if defined(VANTRELLO_X87_HARDWARE)
            const unsigned x87 = vergleichsBits(hardware(a), hardware(b));
            if (x87 != soft)
                melde(hex(bitsVon(a)) + " " + hex(bitsVon(b)) + " x87 " + std::to_string(x87) + " soft " +
                      std::to_string(soft));
#endif
            break;
        }
        case Art::AusInt32: {
            const std::int32_t n = zufallsInt32(z);
            const ErweitertSoft soft(n);
            summe.dazu(soft);
#if defined(VANTRELLO_X87_HARDWARE)
            if (bitsVon(static_cast<long double>(n)) != bitsVon(soft))
                melde(std::to_string(n) + " soft " + hex(bitsVon(soft)));
#endif
            break;
        }
        case Art::Runden: {
            const ErweitertSoft a = zahlZumRunden(z);
            const std::int32_t soft = rundeGesaettigt(a, zeilenGrenze);
            summe.dazu(static_cast<std::uint32_t>(soft));
#if defined(VANTRELLO_X87_HARDWARE)
            const std::int32_t x87 = rundeGesaettigt(hardware(a), zeilenGrenze);
            if (x87 != soft)
                melde(hex(bitsVon(a)) + " x87 " + std::to_string(x87) + " soft " + std::to_string(soft));
#endif
            break;
        }
        }
    }
    EXPECT_EQ(abweichungen, 0) << erste;
    if (fall.art == Art::Plus || fall.art == Art::Minus || fall.art == Art::Mal) {
        EXPECT_GE(subnormal, 1'000);
        EXPECT_GE(ueberlauf, 1'000);
        EXPECT_GE(nan, 1'000);
        if (fall.art != Art::Mal) {
            EXPECT_GE(ausgeloescht, 1'000);
        }
    }
    EXPECT_EQ(summe.wert(), fall.pruefsumme) << std::hex << "checksum 0x" << summe.wert();
}

INSTANTIATE_TEST_SUITE_P(Operationen, GegenX87,
                         ::testing::Values(Fall{"add", Art::Plus, 0xe27c0659be6d95aau},
                                           Fall{"subtract", Art::Minus, 0x7f541a8fa429f5c7u},
                                           Fall{"multiply", Art::Mal, 0xc504fb8d2504407cu},
                                           Fall{"compare", Art::Vergleich, 0x4f7fcf1c5b71cd42u},
                                           Fall{"from_int32", Art::AusInt32, 0x5fc30263ab35396cu},
                                           Fall{"round_to_pixel", Art::Runden, 0xef1a7d3555b1ffa0u}),
                         [](const auto &info) { return std::string(info.param.name); });

// The extended value nearest to 1/n, by long division: 64 significant bits,
// then rounded to nearest, ties to even.
Bitmuster naechsterKehrwert(std::uint64_t n)
{
    std::uint64_t rest = 1;
    int exponent = 16383; // of 1
    while (rest < n) {
        rest *= 2;
        --exponent;
    }
    rest -= n;
    std::uint64_t signifikand = 1;
    for (int bit = 1; bit < 64; ++bit) {
        rest *= 2;
        signifikand = signifikand * 2 + (rest >= n ? 1 : 0);
        if (rest >= n)
            rest -= n;
    }
    rest *= 2;
    const bool halb = rest >= n;
    const bool mehrAlsHalb = halb && rest > n;
    if (mehrAlsHalb || (halb && (signifikand & 1) != 0)) {
        if (++signifikand == 0) {
            signifikand = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return {static_cast<std::uint16_t>(exponent), signifikand};
}

struct Konstante
{
    const char *dezimal;
    std::uint64_t kehrwertVon;
    Erweitert wert;
};

// The model's constants are the extended values nearest to 0.5, 0.05, 0.1
// and 0.001, the same bits in both types.
TEST(Konstanten, NaechsteErweiterteWerte)
{
    const Konstante konstanten[] = {{"0.5", 2, erweitertHalb},
                                    {"0.05", 20, erweitertEinZwanzigstel},
                                    {"0.1", 10, erweitertEinZehntel},
                                    {"0.001", 1000, erweitertEinTausendstel}};
    for (const Konstante &k : konstanten) {
        EXPECT_EQ(bitsVon(k.wert), naechsterKehrwert(k.kehrwertVon)) << k.dezimal;
#if defined(VANTRELLO_X87_HARDWARE)
        // What the processor's long double reads for the decimal text.
        EXPECT_EQ(bitsVon(k.wert), bitsVon(std::strtold(k.dezimal, nullptr))) << k.dezimal;
#endif
    }
#if defined(VANTRELLO_X87_HARDWARE)
    EXPECT_EQ(bitsVon(longDoubleAusBits(0x0000, 1)), bitsVon(std::numeric_limits<long double>::denorm_min()));
#endif
}

} // namespace

namespace {

// Whether this processor's long double is the x87 format: 64 significant
// bits, the exponent range of 15 bits, and 1 stored as x87 stores it.
bool longDoubleIstX87()
{
    using Grenzen = std::numeric_limits<long double>;
    if (Grenzen::digits != 64 || Grenzen::max_exponent != 16384 || sizeof(long double) < 10)
        return false;
    const long double eins = 1;
    const unsigned char x87Eins[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    return std::memcmp(&eins, x87Eins, sizeof x87Eins) == 0;
}

// The build computes with long double where it is the x87 format, and with
// the software type everywhere else and on request.
TEST(Auswahl, SoftwareTypOhneX87OderAufWunsch)
{
#if defined(VANTRELLO_SOFT_EXTENDED)
    const bool aufWunsch = true;
#else
    const bool aufWunsch = false;
#endif
    const bool hardware = longDoubleIstX87() && !aufWunsch;
    EXPECT_EQ((std::is_same_v<Erweitert, long double>), hardware);
    EXPECT_EQ((std::is_same_v<Erweitert, ErweitertSoft>), !hardware);
}

} // namespace
