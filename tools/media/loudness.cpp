// Peak and active loudness of a mono sound, as the media generator and the media check read them.
#include "loudness.h"

#include <algorithm>
#include <cmath>

namespace media {

double ToDb(double amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : -200.0; }

Level Measure(const float* samples, size_t count, int rate, double volume) {
  double peak = 0;
  for (size_t i = 0; i < count; ++i) peak = std::max(peak, double(std::fabs(samples[i])));
  const size_t window = std::max<size_t>(1, size_t(kWindowSeconds * rate));
  const double floor = std::pow(10.0, kActiveFloorDb / 10);  // as a mean square
  double sum = 0;
  size_t active = 0;
  for (size_t start = 0; start < count; start += window) {
    const size_t end = std::min(count, start + window);
    double ms = 0;
    for (size_t i = start; i < end; ++i) ms += double(samples[i]) * samples[i];
    ms = ms / double(end - start) * volume * volume;
    if (ms > floor) {
      sum += ms;
      ++active;
    }
  }
  const double loudness = active ? 10 * std::log10(sum / double(active)) : -200.0;
  return {ToDb(peak), loudness};
}

}  // namespace media
