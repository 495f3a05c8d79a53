/*
 * Converts stereo float audio to and from an Ogg Vorbis byte string held in memory. Encode builds
 * an Encoder that sets up libvorbis VBR state and an Ogg stream, flushes the three header packets
 * onto their own pages, then feeds audio in fixed chunks and drains finished blocks into pages
 * appended to the output. A zero-length write marks end of input so the last drain emits the
 * end-of-stream page, and the output is empty unless that page appears. Decode loads all bytes
 * into one sync buffer, parses three header packets, then synthesises later packets into left and
 * right vectors.
 */
#include "OggWriter.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

namespace Ogg {

namespace {
// Encoding always requests two channels, so Stereo's left and right map to analysis buffers 0 and
// 1.
constexpr int kChannels = 2;
// The last chunk may be shorter: 2500 frames go in as 1024, 1024 and 452.
constexpr size_t kChunkFrames = 1024;

// A page is written as its header bytes followed by its body bytes, matching its layout in an Ogg
// file.
void Append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

// Owns the encoder's state for one file.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set only when every init succeeded; otherwise the destructor clears nothing and Encode
    // returns empty output.
    bool ready = false;

    Encoder(float quality, int serial, const std::string& title) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, kChannels, Synth::kRate, quality) != 0) {
            // Only info has been initialised at this point, so it alone is cleared.
            vorbis_info_clear(&info);
            return;
        }
        vorbis_comment_init(&comment);
        vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, serial);
        ready = true;
    }
    ~Encoder() {
        if (!ready) {
            return;
        }
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    void Headers(std::string& out) {
        ogg_packet identification;
        ogg_packet comments;
        ogg_packet codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream, &identification);
        ogg_stream_packetin(&stream, &comments);
        ogg_stream_packetin(&stream, &codebooks);
        // The audio starts on a page of its own, as decoders expect.
        ogg_page page;
        // Flushing rather than paging out forces the header packets out even when a page isn't
        // full, so audio packets start on a fresh page.
        while (ogg_stream_flush(&stream, &page) != 0) {
            Append(out, page);
        }
    }

    // Encodes whatever blocks are ready; true once the last page is out.
    bool Drain(std::string& out) {
        bool ended = false;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // Passing nullptr leaves the packet in the block, so the bitrate manager below hands
            // out the packets.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    Append(out, page);
                    // Any page carrying the end-of-stream flag during this call makes Drain return
                    // true.
                    ended = ended || ogg_page_eos(&page) != 0;
                }
            }
        }
        return ended;
    }
};
}  // namespace

std::string Encode(const Synth::Stereo& audio, float quality, int serial,
                   const std::string& title) {
    Encoder encoder(quality, serial, title);
    if (!encoder.ready) {
        return {};
    }
    std::string out;
    encoder.Headers(out);
    for (size_t at = 0; at < audio.Frames(); at += kChunkFrames) {
        const size_t count = std::min(kChunkFrames, audio.Frames() - at);
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
        std::memcpy(buffer[0], audio.left.data() + at, count * sizeof(float));
        std::memcpy(buffer[1], audio.right.data() + at, count * sizeof(float));
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
        encoder.Drain(out);
    }
    // Writing zero frames signals end of input, so the following drain emits the remaining blocks
    // and the end-of-stream page.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    return encoder.Drain(out) ? out : std::string();
}

Synth::Stereo Decode(const std::string& bytes) {
    Synth::Stereo out;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // The whole input is copied into one buffer, so all pages are available without further reads.
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));

    vorbis_info info;
    vorbis_comment comment;
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    bool streamOpen = false;
    bool synthesising = false;
    int headers = 0;
    bool failed = false;

    ogg_page page;
    while (!failed && ogg_sync_pageout(&sync, &page) == 1) {
        if (!streamOpen) {
            // The stream follows the serial number of the first page only.
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            streamOpen = true;
        }
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        while (!failed && ogg_stream_packetout(&stream, &packet) == 1) {
            // The first three packets must be headers; any failure stops decoding and yields an
            // empty result.
            if (headers < 3) {
                failed = vorbis_synthesis_headerin(&info, &comment, &packet) != 0;
                if (++headers == 3 && !failed) {
                    vorbis_synthesis_init(&dsp, &info);
                    vorbis_block_init(&dsp, &block);
                    synthesising = true;
                }
                continue;
            }
            // A packet that fails synthesis is not added, but any PCM still pending is read out.
            if (vorbis_synthesis(&block, &packet) == 0) {
                vorbis_synthesis_blockin(&dsp, &block);
            }
            float** pcm = nullptr;
            int frames = 0;
            while ((frames = vorbis_synthesis_pcmout(&dsp, &pcm)) > 0) {
                for (int i = 0; i < frames; ++i) {
                    out.left.push_back(pcm[0][i]);
                    // For a mono stream, channel 0 feeds both sides.
                    out.right.push_back(pcm[info.channels > 1 ? 1 : 0][i]);
                }
                // Marks these frames consumed, so the next pcmout returns only new samples.
                vorbis_synthesis_read(&dsp, frames);
            }
        }
    }
    // block and dsp exist only once all three headers were accepted.
    if (synthesising) {
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    if (streamOpen) {
        ogg_stream_clear(&stream);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    ogg_sync_clear(&sync);
    return failed ? Synth::Stereo() : out;
}

}  // namespace Ogg
