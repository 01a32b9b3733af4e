/*
 * Converts between the bytes of a WAV file and an AudioClip, with readWav and writeWav adding the
 * file access around parseWav and encodeWav. Parsing walks the chunks in order, remembers what the
 * format chunk says and returns the clip at the first data chunk, so the format has to come first.
 * Encoding writes a fixed 44-byte header and then the samples. Failures come back as a null clip
 * or false, with the reason in the caller's error string.
 */
#include "platform/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace sp {

namespace {
// Reads least significant byte first, whatever the machine's own order: 44 AC 00 00 gives 0xAC44,
// or 44100. Each char goes through uint8_t because a signed char of 0x80 or more would otherwise
// smear ones over the higher bytes. There is no bounds check, so callers must know that four bytes
// are there.
std::uint32_t u32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}
std::uint16_t u16(const std::string& b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}
void put32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xff));
}
void put16(std::string& b, std::uint16_t v) {
    b.push_back(char(v & 0xff));
    b.push_back(char(v >> 8));
}
constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
}  // namespace

std::shared_ptr<AudioClip> parseWav(const std::string& b, std::string name, std::string& error) {
    // The length test comes first so that both tags can be compared. The overall size in bytes 4
    // to 7 is not looked at; chunk sizes are held against the real length instead.
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        error = "not a WAV file (no RIFF/WAVE header)";
        return nullptr;
    }
    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::size_t at = 12;
    // Eight bytes are needed for a chunk's id and size, so a shorter tail ends the walk. The
    // condition also keeps the subtraction below from wrapping.
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const std::uint32_t size = u32(b, at + 4);
        const std::size_t body = at + 8;
        if (size > b.size() - body) {
            error = "WAV chunk \"" + id + "\" runs past the end of the file";
            return nullptr;
        }
        if (id == "fmt ") {
            // The last basic field, the bit depth, ends at byte 16. The extensible form's
            // sub-format starts at byte 24, hence the 26 below.
            if (size < 16) {
                error = "WAV format chunk too short";
                return nullptr;
            }
            format = u16(b, body);
            channels = u16(b, body + 2);
            rate = u32(b, body + 4);
            bits = u16(b, body + 14);
            if (format == kExtensible && size >= 26) format = u16(b, body + 24);  // sub-format
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "WAV data comes before its format";
                return nullptr;
            }
            const bool pcm16 = format == kPcm && bits == 16;
            const bool float32 = format == kFloat && bits == 32;
            if (!pcm16 && !float32) {
                error = "unsupported WAV encoding (format " + std::to_string(format) + ", " +
                        std::to_string(bits) + " bits): use 16-bit PCM or 32-bit float";
                return nullptr;
            }
            if (channels < 1 || channels > 2) {
                error = "unsupported WAV channel count " + std::to_string(channels);
                return nullptr;
            }
            if (rate < 8000 || rate > 192000) {
                error = "unsupported WAV sample rate " + std::to_string(rate);
                return nullptr;
            }
            const std::size_t width = bits / 8;
            // Both divisors are nonzero here thanks to the encoding and channel checks. Ten bytes
            // of 16-bit stereo give 5 samples, then 2 frames, so 4 samples are kept and the last
            // two bytes dropped.
            const std::size_t count = size / width / channels * channels;  // whole frames only
            auto clip = std::make_shared<AudioClip>();
            clip->name = std::move(name);
            clip->sampleRate = int(rate);
            clip->channels = channels;
            clip->samples.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                if (pcm16) {
                    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just below 1.
                    clip->samples[i] = float(std::int16_t(u16(b, body + i * 2))) / 32768.0f;
                } else {
                    std::uint32_t raw = u32(b, body + i * 4);
                    float f;
                    std::memcpy(&f, &raw, 4);
                    // NaN and infinities become silence and the rest is clamped, so samples stay
                    // within -1 to 1.
                    clip->samples[i] = std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
                }
            }
            return clip;
        }
        // A 5-byte chunk whose body starts at 20 puts the next one at 26. If the final pad byte is
        // absent, this lands past the end and the loop simply stops.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    error = haveFormat ? "WAV file has no data chunk" : "WAV file has no format chunk";
    return nullptr;
}

std::shared_ptr<AudioClip> readWav(const std::string& path, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open " + path;
        return nullptr;
    }
    std::stringstream s;
    s << f.rdbuf();
    auto clip = parseWav(s.str(), path, error);
    if (!clip) error = path + ": " + error;
    return clip;
}

std::string encodeWav(const AudioClip& clip, WavFormat format) {
    const bool pcm = format == WavFormat::Pcm16;
    const std::uint16_t width = pcm ? 2 : 4;
    const auto dataSize = std::uint32_t(clip.samples.size() * width);
    std::string b = "RIFF";
    // The size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data
    // header, then the samples.
    put32(b, 36 + dataSize);
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, pcm ? kPcm : kFloat);
    put16(b, std::uint16_t(clip.channels));
    put32(b, std::uint32_t(clip.sampleRate));
    // Bytes per second, then bytes per frame: 48000 Hz stereo at 16 bits gives 192000 and 4.
    put32(b, std::uint32_t(clip.sampleRate) * clip.channels * width);
    put16(b, std::uint16_t(clip.channels * width));
    put16(b, std::uint16_t(width * 8));
    b += "data";
    put32(b, dataSize);
    for (float s : clip.samples) {
        // Clamping before scaling keeps the 16-bit value in range; 1 becomes 32767 and -1 becomes
        // -32767.
        s = std::clamp(s, -1.0f, 1.0f);
        if (pcm) {
            put16(b, std::uint16_t(std::int16_t(std::lround(s * 32767.0f))));
        } else {
            std::uint32_t raw;
            std::memcpy(&raw, &s, 4);
            put32(b, raw);
        }
    }
    return b;
}

bool writeWav(const std::string& path, const AudioClip& clip, WavFormat format,
              std::string& error) {
    std::ofstream f(path, std::ios::binary);
    const std::string bytes = encodeWav(clip, format);
    if (!f || !f.write(bytes.data(), std::streamsize(bytes.size()))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace sp
