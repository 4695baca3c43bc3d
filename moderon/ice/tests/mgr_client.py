#!/usr/bin/python3
# A meeting process of its own, independent of the server's code: it loads the protocol file at run
# time, registers over a bidirectional connection that serves its MeetingClient object, places a
# call and waits for the pushed outcomes. Prints "ok" and exits 0 when every check holds.
#
#   mgr_client.py <MgrCmd.ice> <port> <callee>
import sys
import threading

import Ice

Ice.loadSlice(sys.argv[1])
import MgrCmd  # noqa: E402


class MeetingProcess(MgrCmd.MeetingClient):
    def __init__(self):
        self.lock = threading.Condition()
        self.outcomes = []

    def notifyMsg(self, sessionID, msgId, content, current=None):
        return MgrCmd.RspCode(0, "Success")

    def notifyUserStatus(self, sessionID, userStatus, current=None):
        return MgrCmd.RspCode(0, "Success")

    def notifyCallResult(self, sessionID, callID, state, reason, current=None):
        with self.lock:
            self.outcomes.append((sessionID, callID, state, reason))
            self.lock.notify_all()
        return MgrCmd.RspCode(0, "Success")


def check(ok, what):
    if not ok:
        print("failed:", what)
        sys.exit(1)


def main():
    slice_file, port, callee = sys.argv[1], sys.argv[2], sys.argv[3]
    init = Ice.InitializationData()
    init.properties = Ice.createProperties()
    init.properties.setProperty("Ice.Default.EncodingVersion", "1.0")
    init.properties.setProperty("Ice.ACM.Close", "0")
    init.properties.setProperty("Ice.ACM.Heartbeat", "3")
    with Ice.initialize(init) as communicator:
        svr = MgrCmd.MgrSvrPrx.uncheckedCast(
            communicator.stringToProxy("MgrServer:tcp -h 127.0.0.1 -p %s" % port))
        adapter = communicator.createObjectAdapter("")
        process = MeetingProcess()
        identity = Ice.stringToIdentity("python-meeting")
        adapter.add(process, identity)
        adapter.activate()
        svr.ice_getConnection().setAdapter(adapter)

        registered = svr.registerMgr("Meeting", Ice.identityToString(identity))
        check(registered.rsp.code == 0 and registered.rsp.text == "Success", "registerMgr")
        session = registered.sessionId
        check(len(session) == 36, "session id " + session)
        check(svr.handShake(session).code == 0, "handShake")
        check(svr.handShake("no-such-session").code == 3, "handShake of an unknown session")
        invited = svr.getInvitedUsers(session, 7)
        check(invited.rsp.code == 0 and len(invited.users) == 0, "getInvitedUsers")
        check(svr.startMultiCall(session, [], MgrCmd.MeetingInfo(7, "", "Weekly", "")).code == 4,
              "an empty call list")
        started = svr.startMultiCall(session, [MgrCmd.Call("", "c1", callee)],
                                     MgrCmd.MeetingInfo(7, "", "Weekly", ""))
        check(started.code == 0, "startMultiCall")
        with process.lock:
            process.lock.wait_for(lambda: len(process.outcomes) >= 2, timeout=30)
            outcomes = list(process.outcomes)
        check(outcomes == [(session, "c1", MgrCmd.CALL_SENDING, ""), (session, "c1", MgrCmd.CALL_ACCEPT, "")],
              "outcomes %r" % outcomes)
        check(svr.unregisterMgr(session).code == 0, "unregisterMgr")
    print("ok")


if __name__ == "__main__":
    main()
