package com.raduzov.assist.test;

/**
 * Natives of the JVM test's own host library (the production library plus a
 * driver): run the real application headless and make host calls through the
 * core's call helpers. The production library has none of these.
 */
public final class TestDriver {
    private TestDriver() {}

    public static native boolean launch();
    public static native void step(double seconds);
    public static native void shutdown();
    public static native String writableDir();
    public static native boolean isEnding();
    public static native boolean hasMainLayer();
    public static native String appInfoString(int index);
    public static native int appInfoValue(int index);

    // The call helpers, with whatever class, method and signature the test names.
    public static native void callVoid(String cls, String method, String sig);
    public static native int callInt(String cls, String method, String sig);
    public static native int callIntI(String cls, String method, String sig, int a);
    public static native boolean callBool(String cls, String method, String sig);
    public static native String callString(String cls, String method, String sig);
    public static native String callStringI(String cls, String method, String sig, int a);
    public static native void callVoidIII(String cls, String method, String sig, int a, int b, int c);
    public static native void callVoidL(String cls, String method, String sig, long a);
    public static native void callVoidIL(String cls, String method, String sig, int a, long b);
    // The same int call made from a thread the JVM has never seen.
    public static native int callIntFromNativeThread(String cls, String method, String sig);

    // Facades and requests of the core.
    public static native int getCrossCursor(int cursor);
    public static native void sendLeaderBoard(int board, long value);
    public static native void appFinishRequest();
    public static native void requestRewardAds();
    public static native void requestInterstitial();
    public static native void requestPrevSave();
    public static native int successes();
    public static native int failures();
}
