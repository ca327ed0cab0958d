package com.raduzov.assist;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/**
 * The test host's main class: the natives the core exports and the static
 * methods the core calls. Every call from the core is recorded; CallAppInfo
 * answers within the call, as a real host must.
 */
public final class G {
    private G() {}

    /** What the core called, as "Method" or "Method:arg,arg". */
    public static final List<String> calls = Collections.synchronizedList(new ArrayList<>());

    public static String[] appInfo = {
        "com.raduzov.assist.petalfold", "Petalfold Matgo", "107", "1.0.7", "jvm", "ko"
    };
    public static int appInfoFirst = 107;
    public static int appInfoSecond = 3;

    // ---- Natives of the core ----
    public static native void nativeCallAppInfo(
            String a, String b, String c, String d, String e, String f, int x, int y);
    public static native void nativeCallAppInfoAA(
            String a, String b, String c, String d, String e, String f, int x, int y);
    public static native void nativeOnSendIntValue(int value);
    public static native void nativeOnRewardAds(int code);
    public static native void nativeOnInerstialAds(int code);
    public static native void nativeOnGoogleSave(int code);
    public static native void nativeOnGoogleLoad(int code);
    public static native void nativeAppFinish();
    public static native int nativeGetIntValue(int index);
    public static native long nativeGetInt64Value(int index);
    public static native String nativeGetStringValue(int index);
    public static native void nativeGoogleLoginSuccess();
    public static native void nativeAchieveSyncComplete(int a, int b);
    public static native void nativeOnGoogleLoadWithData(byte[] data);

    // ---- Host methods the core calls ----
    public static void CallAppInfo() {
        calls.add("CallAppInfo");
        nativeCallAppInfo(appInfo[0], appInfo[1], appInfo[2], appInfo[3], appInfo[4], appInfo[5],
                appInfoFirst, appInfoSecond);
    }

    public static void Vibrate(int duration) {
        calls.add("Vibrate:" + duration);
    }

    public static void GoogleLogin() {
        calls.add("GoogleLogin");
    }

    public static int GetCrossCursor(int cursor) {
        calls.add("GetCrossCursor:" + cursor);
        return cursor + 1;
    }

    public static void SendLeaderBoard(int board, long value) {
        calls.add("SendLeaderBoard:" + board + "," + value);
    }

    public static void SendAchievement(int id, int value) {
        calls.add("SendAchievement:" + id + "," + value);
    }

    public static void ShowVideoAD(int kind) {
        calls.add("ShowVideoAD:" + kind);
    }

    public static void ShowADFront() {
        calls.add("ShowADFront");
    }

    public static void AppFinishRequest() {
        calls.add("AppFinishRequest");
        nativeAppFinish();
    }

    public static void loadAcievement() {
        calls.add("loadAcievement");
    }

    // ---- Methods only the tests name, for the call helpers' other shapes ----
    public static String EchoText(int n) {
        calls.add("EchoText:" + n);
        return "버전 " + n + " 🎴";
    }

    public static String NullText() {
        calls.add("NullText");
        return null;
    }

    public static boolean IsReady() {
        calls.add("IsReady");
        return true;
    }

    public static int Throwing() {
        calls.add("Throwing");
        throw new IllegalStateException("host failure");
    }

    public static void ThreeInts(int a, int b, int c) {
        calls.add("ThreeInts:" + a + "," + b + "," + c);
    }

    public static void OneLong(long a) {
        calls.add("OneLong:" + a);
    }

    public static void IntLong(int a, long b) {
        calls.add("IntLong:" + a + "," + b);
    }

    public static int Plain() {
        calls.add("Plain");
        return 31;
    }

    /** The calls recorded since the last take, and clears them. */
    public static List<String> take() {
        synchronized (calls) {
            List<String> copy = new ArrayList<>(calls);
            calls.clear();
            return copy;
        }
    }
}
