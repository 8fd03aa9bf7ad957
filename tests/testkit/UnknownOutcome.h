#pragma once
// A station's save whose outcome stays unknown: its next COMMIT on the
// connection is held, and the stations' look-up waits only 300 ms for it,
// so the save's own look-up ends not knowing. Held `InFlight`, the COMMIT
// is made on the server and waits (testkit::CommitInFlight, Held); held
// `NeverSent`, it never reaches the server and the backend sits idle in the
// transaction (testkit::CommitNeverSent). The transaction ends when the
// test says so (`release`: made in flight, undone never sent; or
// `releaseAtLookUp`, in flight, at the station's next look-up), and the
// look-up's wait is the usual one again from then on.
#include "stations/kit/DesfechoIncerto.h"
#include "testkit/LostCommit.h"

#include <chrono>
#include <memory>

namespace testkit {

class UnknownOutcome {
public:
    enum Held { InFlight, NeverSent };
    UnknownOutcome(const TestDatabase& db, pistagem::db::Connection& c, Held held = InFlight)
        : c_(c)
    {
        if (held == InFlight)
            inFlight_ = std::make_unique<CommitInFlight>(db, c, CommitInFlight::Held);
        else
            neverSent_ = std::make_unique<CommitNeverSent>(db, c);
        pistagem::stations::kit::DesfechoIncerto::defineEspera(std::chrono::milliseconds(300));
    }
    ~UnknownOutcome()
    {
        if (inFlight_)
            inFlight_->join();
        usualWait();
    }
    // Once the save returned: the COMMIT went out and its answer was lost.
    void lost()
    {
        if (inFlight_)
            inFlight_->join();
        c_.setTrace({});
    }
    void release()
    {
        usualWait();
        if (inFlight_)
            inFlight_->release();
        else
            neverSent_->undo();
    }
    void releaseAtLookUp()
    {
        usualWait();
        inFlight_->releaseAtLookUp();
    }
    int pid() const { return inFlight_ ? inFlight_->pid() : neverSent_->pid(); }

private:
    static void usualWait() { pistagem::stations::kit::DesfechoIncerto::defineEspera(std::chrono::seconds(10)); }

    pistagem::db::Connection& c_;
    std::unique_ptr<CommitInFlight> inFlight_;
    std::unique_ptr<CommitNeverSent> neverSent_;
};

} // namespace testkit
