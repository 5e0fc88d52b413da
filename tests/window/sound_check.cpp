// Checks what a window run played, as SDL's disk audio driver recorded it
// (raw 16-bit mono at 22050 Hz, as the game mixes):
//
//   sound-check FILE FROM TO MIN_RMS MAX_PEAK [MAX_RMS]
//
// passes when the stretch from FROM to TO seconds before the end of the
// recording is audible (its RMS at least MIN_RMS of full scale, and below
// MAX_RMS when given: a level in a range), and no sample anywhere reaches
// MAX_PEAK of full scale (nothing clipped).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
constexpr int kRate = 22050;
constexpr int kChannels = 1;
}  // namespace

int main(int argc, char** argv) {
    if (argc != 6 && argc != 7) {
        std::fprintf(stderr, "usage: sound-check FILE FROM TO MIN_RMS MAX_PEAK [MAX_RMS]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && !in.good()) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    std::vector<int16_t> s(bytes.size() / sizeof(int16_t));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = int16_t(uint16_t(uint8_t(bytes[2 * i])) | uint16_t(uint8_t(bytes[2 * i + 1])) << 8);
    const double from = std::atof(argv[2]), to = std::atof(argv[3]);
    const double min_rms = std::atof(argv[4]), max_peak = std::atof(argv[5]);
    const double max_rms = argc == 7 ? std::atof(argv[6]) : 1.0;
    const double length = double(s.size()) / (kRate * kChannels);

    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    auto at = [&](double seconds_before_end) {
        double t = std::max(0.0, length - seconds_before_end);
        return std::min(s.size(), size_t(t * kRate) * kChannels);
    };
    double sum = 0;
    size_t a = at(from), b = at(to);
    for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
    double rms = b > a ? std::sqrt(sum / double(b - a)) / 32767 : 0;

    std::printf("%.2f s recorded; %.2f to %.2f s before the end: RMS %.4f (wanted %.4f to %.4f); peak %.4f "
                "(wanted below %.4f)\n",
                length, from, to, rms, min_rms, max_rms, double(peak) / 32767, max_peak);
    bool ok = length > from && rms >= min_rms && rms < max_rms && double(peak) / 32767 < max_peak;
    std::printf("%s\n", ok ? "ok" : "FAILED");
    return ok ? 0 : 1;
}
