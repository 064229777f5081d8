// The host activity as the tests see it: the static methods the game calls through JNI, each
// recording its call, and the native achievement callback.
package org.morvalind.app;

import java.util.ArrayList;
import java.util.List;

public final class MorvalindActivity {
    private static final List<String> calls = new ArrayList<>();

    private MorvalindActivity() {}

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized void clearCalls() {
        calls.clear();
    }

    private static synchronized void record(String call) {
        calls.add(call);
    }

    public static void openLeaderBoard() {
        record("openLeaderBoard");
    }

    public static void openAchievement() {
        record("openAchievement");
    }

    public static void openFacebook() {
        record("openFacebook");
    }

    public static void openDashboard() {
        record("openDashboard");
    }

    public static void uploadScore(String id, long score) {
        record("uploadScore " + id + " " + score);
    }

    public static void unlockAchievement(String id) {
        record("unlockAchievement " + id);
    }

    public static native void nativeProccessAchievement(String name);
}
