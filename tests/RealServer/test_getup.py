"""Both getup engines in play-on: the motion test walks with big steps until
the robot falls onto its back or belly, lets it lie, then asks for the
getup. Judged by the true poses."""

from realserver.case import RealServerCase
from motion_record import record

ENGINES = {0: "Vorant3DGetupEngine", 1: "NaoGetupEngine"}
# Steps that make the robot fall onto either side, metres per step.
FALL_STEP = {"back": -0.3, "belly": 0.3}
# Tries of the player's configured engine and of the other one.
TRIES = {1: 2, 0: 1}
# The motion test counts a fall after 10 tilted cycles and lets the robot lie 50 more.
LYING_SECONDS = 1.2
# Seconds from the fall within which each try must stand. The player's
# configured engine gets up at its first attempt; the other one sometimes
# needs a second from the back, when the first leaves the robot lying.
STAND_WITHIN = {0: 20.0, 1: 10.0}


class Getup(RealServerCase):
    def stand_up_once(self, engine, side):
        """Seconds from the fall until the robot stands and still stands 2 s later."""
        # The falls are walked with the first gait: the faster gait leans
        # forward and falls onto its belly from backward steps as well.
        settings = {"/Vorant/MotionTest/Enabled": "True", "/Vorant/MotionTest/Motion": "Getup",
                    "/Vorant/MotionTest/FallStep": FALL_STEP[side], "/Vorant/Module/GetupEngine": engine,
                    "/Vorant/WalkingEngine/GaitSet": "Default"}
        server, monitor, player = self.start_playing(settings)
        samples = record(self, monitor, 28.0)
        self.assertTrue(player.running(), player.errors())
        # The next try starts its own server: this one need not run on.
        player.stop()
        server.stop()

        fall = next((s for s in samples if s.lying()), None)
        self.assertIsNotNone(fall, "the robot did not fall")
        # A stumble can tilt the torso past lying for a moment before the
        # robot comes down: the side is the one it lies on half a second on.
        rest = next((s for s in samples if s.time >= fall.time + 0.5 and s.lying()), samples[-1])
        self.assertEqual(rest.lying(), side, "the fall did not end on the %s" % side)
        for i, s in enumerate(samples):
            if s.time <= fall.time or not s.standing():
                continue
            # Judged at the first sample 2 s on, however far apart the samples are.
            later = next((j for j in range(i, len(samples)) if samples[j].time >= s.time + 2.0), None)
            if later is None:
                break
            if samples[later].standing() and all(not q.lying() for q in samples[i:later]):
                return s.time - fall.time
        self.fail("did not stand up for 2 s within %.1f s of falling" % (samples[-1].time - fall.time))

    def stand_up(self, engine, side):
        times = [self.stand_up_once(engine, side) for _ in range(TRIES[engine])]
        self.figure("%s from the %s, %d tries: stood %s s after falling (getup %s s after %.1f s lying)"
                    % (ENGINES[engine], side, TRIES[engine], ", ".join("%.2f" % t for t in times),
                       ", ".join("%.2f" % (t - LYING_SECONDS) for t in times), LYING_SECONDS))
        for t in times:
            self.assertLessEqual(t, STAND_WITHIN[engine])

    def test_nao_engine_from_the_back(self):
        self.stand_up(1, "back")

    def test_nao_engine_from_the_belly(self):
        self.stand_up(1, "belly")

    def test_vorant3d_engine_from_the_back(self):
        self.stand_up(0, "back")

    def test_vorant3d_engine_from_the_belly(self):
        self.stand_up(0, "belly")
