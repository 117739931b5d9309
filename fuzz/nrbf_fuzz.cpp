// The cloud copy's reader on arbitrary bytes. Whatever it accepts must be a record that
// the writer writes and the reader reads back unchanged; the generic decoder runs on its
// own too, so streams that are not records still exercise every record kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "state/nrbf_reader.h"
#include "state/record_nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  gi::nrbf::DecodeResult decoded = gi::nrbf::decode(bytes);
  if (decoded.ok() == !decoded.error.empty()) std::abort();
  gi::NrbfRecordParse p = gi::parseNrbfRecord(bytes);
  if (!p.ok()) return 0;
  if (!decoded.ok()) std::abort();  // a record from a stream the decoder refuses
  gi::NrbfRecordParse again = gi::parseNrbfRecord(gi::toNrbf(p.record));
  if (!again.ok() || !again.missingMembers.empty() ||
      !(again.record == p.record))
    std::abort();
  return 0;
}
