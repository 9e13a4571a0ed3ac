/*
 * Maps each part's done-of-total reports onto that part's share of the whole job, in thousandths.
 */
#include "JobControl.h"

#include <algorithm>

void JobControl::SetPart(int from, int to)
{
    mFrom = std::clamp(from, 0, Whole);
    mTo = std::clamp(to, mFrom, Whole);
    mDone.store(mFrom);
}

void JobControl::Report(qint64 done, qint64 total)
{
    if (total <= 0)
        return;
    // For example, part 200 to 600 with 5 of 10 done gives 5*400/10 = 200, so Done() reads 400.
    const qint64 part = std::clamp<qint64>(done, 0, total) * (mTo - mFrom) / total;
    mDone.store(mFrom + static_cast<int>(part));
}
