/*
 * Posts the call to the application object's queue once while pending, and the queued lambda runs
 * it only if the owner's token is alive and it was not cancelled.
 */
#include "listview/posted_call.h"

#include <QCoreApplication>

void PostedCall::request()
{
    if (!QCoreApplication::instance()) {
        call_();
        return;
    }
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this, alive = std::weak_ptr<char>(alive_)] {
            if (!alive.lock() || !pending_)
                return;
            pending_ = false;
            call_();
        },
        Qt::QueuedConnection);
}
