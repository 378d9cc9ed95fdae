/*
 * Decides how much the next read asks for from what earlier reads brought: each read's result goes
 * to Took, which starts or ends the stream.
 */
#include "LineReadRules.h"

#include "protocol/TouchReport.h"

namespace touchservice {

int LineReadPlan::NextReadSize(int reportBytesToCome, bool replyAwaited) const {
  if (!m_streaming || replyAwaited) return 1;  // without a time-out only one byte is sure to come
  return reportBytesToCome > 0 ? reportBytesToCome : protocol::kTouchReportLength;
}

void LineReadPlan::Took(int bytes, int reports, bool lastTouching) {
  if (reports > 0) {
    m_streaming = lastTouching;
    m_quietReads = 0;
  } else if (bytes > 0) {
    // Bytes without a whole report still show a live line, so the quiet count starts over.
    m_quietReads = 0;
  } else if (m_streaming && ++m_quietReads >= kQuietReadsToRest) {
    m_streaming = false;
    m_quietReads = 0;
  }
}

}  // namespace touchservice
