/*
 * Turns fuzzer bytes into an Input or a CentrePlan following the header's layouts, and back. Every
 * read goes through Reader, so missing bytes read as zero and blobs shrink to what remains. The
 * encoders write the same layouts, with each length-prefixed blob capped at 255 bytes.
 */
#include "fuzz/whole_program_input.h"

#include <algorithm>

namespace vane::fuzz::whole_program {

namespace {

// A cursor that never reads past the span: each read beyond the end yields 0 and leaves the cursor
// in place.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool AtEnd() const { return at_ >= bytes_.size(); }
    std::uint8_t Byte() { return AtEnd() ? 0 : bytes_[at_++]; }
    std::uint16_t Le16() {
        // The low byte is read in its own statement because the operands of | are evaluated in
        // unspecified order. For example, 0x34 then 0x12 gives 0x1234.
        const std::uint8_t low = Byte();
        return static_cast<std::uint16_t>(low | Byte() << 8);
    }
    std::vector<std::uint8_t> Counted() {
        const std::uint8_t stated = Byte();
        // The stated count is clipped to the bytes left. For example, a stated 10 with 4 bytes
        // remaining copies 4, and the cursor ends at the end.
        const std::size_t n = std::min<std::size_t>(stated, bytes_.size() - std::min(at_, bytes_.size()));
        std::vector<std::uint8_t> out(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                                      bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
        at_ += n;
        return out;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

}  // namespace

Input Decode(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    Input input;
    input.scenario = in.Byte();
    input.profile = in.Byte();
    input.flags = in.Byte();
    input.storageUnits = in.Byte();
    input.configOffset = in.Le16();
    input.configBytes = in.Counted();
    input.indexBytes = in.Counted();
    // A final partial step still counts: with one leftover byte, that byte is the op and a and b
    // read as 0.
    while (!in.AtEnd() && input.steps.size() < kMaxSteps) {
        Step step;
        // The modulo keeps any byte a valid op. With Count at 17, byte 20 becomes 3, which is
        // Command.
        step.op = static_cast<Op>(in.Byte() % static_cast<std::uint8_t>(Op::Count));
        step.a = in.Byte();
        step.b = in.Byte();
        input.steps.push_back(step);
    }
    return input;
}

std::vector<std::uint8_t> Encode(const Input& input) {
    std::vector<std::uint8_t> out = {input.scenario, input.profile, input.flags, input.storageUnits,
                                     static_cast<std::uint8_t>(input.configOffset),
                                     static_cast<std::uint8_t>(input.configOffset >> 8)};
    for (const auto* blob : {&input.configBytes, &input.indexBytes}) {
        // The count fits in one byte, so longer blobs lose their tail. Steps beyond kMaxSteps are
        // written, but Decode ignores them.
        const std::size_t n = std::min<std::size_t>(blob->size(), 255);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), blob->begin(), blob->begin() + static_cast<std::ptrdiff_t>(n));
    }
    for (const Step& step : input.steps) {
        out.push_back(static_cast<std::uint8_t>(step.op));
        out.push_back(step.a);
        out.push_back(step.b);
    }
    return out;
}

CentrePlan DecodeCentrePlan(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    CentrePlan plan;
    plan.flags = in.Byte();
    plan.storedSlot = in.Byte();
    // Only the nine bits for t.0 to t.8 are kept. For example, 0x0203 becomes 0x003, so two page
    // plans follow, for slots 0 and 1.
    plan.slots = static_cast<std::uint16_t>(in.Le16() & 0x1FF);
    for (int slot = 0; slot < 9; ++slot) {
        if (!(plan.slots & 1u << slot)) continue;
        CachedPagePlan page;
        page.page = in.Byte();
        page.cursorRow = in.Byte();
        page.topLine = in.Byte();
        page.pictures = in.Byte();
        plan.pages.push_back(page);
    }
    // Patches run to the end of the input. A lone trailing byte still makes a patch, with offset 0
    // and no bytes.
    while (!in.AtEnd()) {
        FilePatch patch;
        patch.file = static_cast<std::uint8_t>(in.Byte() % kPatchTargets);
        patch.offset = in.Le16();
        patch.bytes = in.Counted();
        plan.patches.push_back(std::move(patch));
    }
    return plan;
}

std::vector<std::uint8_t> EncodeCentrePlan(const CentrePlan& plan) {
    std::vector<std::uint8_t> out = {plan.flags, plan.storedSlot, static_cast<std::uint8_t>(plan.slots),
                                     static_cast<std::uint8_t>(plan.slots >> 8)};
    // Decode pairs page plans with the set bits of slots, so a round trip needs one page per set
    // bit, in slot order.
    for (const CachedPagePlan& page : plan.pages) {
        out.insert(out.end(), {page.page, page.cursorRow, page.topLine, page.pictures});
    }
    for (const FilePatch& patch : plan.patches) {
        const std::size_t n = std::min<std::size_t>(patch.bytes.size(), 255);
        out.insert(out.end(), {patch.file, static_cast<std::uint8_t>(patch.offset),
                               static_cast<std::uint8_t>(patch.offset >> 8), static_cast<std::uint8_t>(n)});
        out.insert(out.end(), patch.bytes.begin(), patch.bytes.begin() + static_cast<std::ptrdiff_t>(n));
    }
    return out;
}

}  // namespace vane::fuzz::whole_program
