// A record with a change made to a copy: how a test arranges a part's state
// through the part's own setter, SetClockState(With(ClockState(), ...)).
#pragma once

namespace testing_support {

template <class Record, class Change>
Record With(Record record, Change change) {
    change(record);
    return record;
}

}  // namespace testing_support
