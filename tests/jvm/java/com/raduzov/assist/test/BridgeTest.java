package com.raduzov.assist.test;

import com.raduzov.assist.G;
import com.raduzov.assist.PrevSave;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;

/**
 * The native library inside a real JVM.
 *
 * <pre>
 *   BridgeTest production LIBRARY SAVE_DIR   the shipped library: every native, through JNI
 *   BridgeTest application LIBRARY           the test host library: the application run headless
 * </pre>
 */
public final class BridgeTest {
    private static int passed = 0;
    private static int failed = 0;

    private static void check(boolean ok, String what) {
        if (ok) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what);
        }
    }

    private static void checkEq(Object expected, Object actual, String what) {
        check(expected == null ? actual == null : expected.equals(actual),
                what + ": expected <" + expected + "> but was <" + actual + ">");
    }

    // ---- The save file, read back without knowing the scramble key ----
    static final int RECORD_SIZE = 2856;
    static final int USER_MONEY = 0x6d0;
    static final int USER_LEVEL = 0x704;
    static final int WINS = 0x70c;
    static final int LOSSES = 0x710;
    static final int RESERVED = 0x638; // eight bytes that are always zero in the record

    /** The record as it lies in memory: the key is what the zero bytes turned into. */
    static ByteBuffer readRecord(Path file) throws IOException {
        byte[] raw = Files.readAllBytes(file);
        if (raw.length != RECORD_SIZE) throw new IOException("save file of " + raw.length + " bytes");
        byte[] key = {raw[RESERVED], raw[RESERVED + 1], raw[RESERVED + 2], raw[RESERVED + 3]};
        for (int i = 0; i < raw.length; ++i) raw[i] ^= key[i % 4];
        return ByteBuffer.wrap(raw).order(ByteOrder.LITTLE_ENDIAN);
    }

    // ---- The shipped library ----
    static void production(Path saveDir) throws Exception {
        Path saveFile = saveDir.resolve("uCPetalfold.100");
        Files.deleteIfExists(saveFile);

        // Value queries of a process that has not loaded a profile yet.
        checkEq(0, G.nativeGetIntValue(1), "level before any profile");
        checkEq(2, G.nativeGetIntValue(2), "push multiplier with no push");
        checkEq(0, G.nativeGetIntValue(99), "unknown int query");
        long now = System.currentTimeMillis() / 1000;
        long reported = G.nativeGetInt64Value(1001);
        check(Math.abs(reported - now) <= 5, "query 1001 is the current time: " + reported + " vs " + now);
        checkEq(0L, G.nativeGetInt64Value(1000), "unknown int64 query");
        checkEq("", G.nativeGetStringValue(0), "string query");

        // The app info, with a null among the texts.
        G.nativeCallAppInfo("p", "n", "123", "1.2.3", "jvm", "ko", 123, 4);
        G.nativeCallAppInfoAA("p", null, "124", "1.2.4", "jvm", "ko", 124, 5);

        // The achievement sync: only a negative code saves.
        G.nativeAchieveSyncComplete(3, 0);
        check(!Files.exists(saveFile), "sync code 3 writes nothing");
        G.nativeAchieveSyncComplete(-1, 0);
        check(Files.exists(saveFile), "sync code -1 writes the save file in " + saveDir);
        if (Files.exists(saveFile)) checkEq((long) RECORD_SIZE, Files.size(saveFile), "save file size");

        // No earlier data: a new profile.
        PrevSave.nativeonPrevSave(0, null);
        checkEq(1, G.nativeGetIntValue(1), "new profile level");
        checkEq(1, G.nativeGetIntValue(0), "new profile wants notifications");
        ByteBuffer rec = readRecord(saveFile);
        checkEq(10000L, rec.getLong(USER_MONEY), "new profile money");

        // The earlier edition's text; what follows a zero byte is not read.
        byte[] text = PrevSave.text("OLD_m_i유저레벨=7\n_m_i승리=5\n_m_bMessageAlarm=0\n\0_m_i패배=9\n");
        byte[] sent = text.clone();
        PrevSave.nativeonPrevSave(1, text);
        checkEq(7, G.nativeGetIntValue(1), "imported level");
        checkEq(0, G.nativeGetIntValue(0), "imported notification wish");
        rec = readRecord(saveFile);
        checkEq(7, rec.getInt(USER_LEVEL), "imported level in the file");
        checkEq(5, rec.getInt(WINS), "imported wins in the file");
        checkEq(0, rec.getInt(LOSSES), "the entry after the zero byte is not read");
        check(java.util.Arrays.equals(sent, text), "the array is handed back unchanged");

        // The cloud load's hand-over adds the keys the earlier text lacked.
        G.nativeOnGoogleLoadWithData(PrevSave.text("_m_l유저머니=77000\n_m_i유저레벨=2\n"));
        rec = readRecord(saveFile);
        checkEq(77000L, rec.getLong(USER_MONEY), "cloud load money");
        checkEq(7, rec.getInt(USER_LEVEL), "a key the earlier text held keeps its value");
        // Arrays that carry nothing.
        PrevSave.nativeonPrevSave(1, null);
        PrevSave.nativeonPrevSave(1, new byte[0]);
        G.nativeOnGoogleLoadWithData(null);
        checkEq(7, G.nativeGetIntValue(1), "empty hand-overs change nothing");

        // Answers that need a running scene are dropped without one.
        G.nativeOnRewardAds(0);
        G.nativeOnRewardAds(100);
        G.nativeOnInerstialAds(1);
        G.nativeOnSendIntValue(5);
        G.nativeOnGoogleSave(0);
        G.nativeOnGoogleLoad(0);
        G.nativeGoogleLoginSuccess();
        G.nativeAppFinish();

        // Queries from several host threads at once, while the profile is saved.
        final int[] bad = {0};
        Thread[] threads = new Thread[4];
        for (int t = 0; t < threads.length; ++t) {
            threads[t] = new Thread(() -> {
                for (int i = 0; i < 5000; ++i) {
                    if (G.nativeGetIntValue(1) != 7 || G.nativeGetInt64Value(1001) <= 0) {
                        synchronized (bad) {
                            ++bad[0];
                        }
                    }
                }
            });
            threads[t].start();
        }
        for (int i = 0; i < 50; ++i) G.nativeAchieveSyncComplete(-1, i);
        for (Thread t : threads) t.join();
        checkEq(0, bad[0], "wrong answers from host threads");

        // Two host threads handing over the earlier profile at once, each
        // import saving, while a third asks for saves: no loop runs, so the
        // calls take turns, and every save is one whole record.
        Thread[] imports = {
            new Thread(() -> {
                for (int i = 0; i < 200; ++i) PrevSave.nativeonPrevSave(1, PrevSave.text("_m_i승리=" + i + "\n"));
            }),
            new Thread(() -> {
                for (int i = 0; i < 200; ++i) G.nativeOnGoogleLoadWithData(PrevSave.text("_m_i패배=" + i + "\n"));
            }),
            new Thread(() -> {
                for (int i = 0; i < 200; ++i) G.nativeAchieveSyncComplete(-1, i);
            }),
        };
        for (Thread t : imports) t.start();
        for (Thread t : imports) t.join();
        rec = readRecord(saveFile);
        checkEq(7, rec.getInt(USER_LEVEL), "the profile after imports from two threads");
        checkEq(77000L, rec.getLong(USER_MONEY), "the money after imports from two threads");
        try (java.util.stream.Stream<Path> names = Files.list(saveDir)) {
            checkEq(0L, names.filter(n -> n.getFileName().toString().contains(".tmp")).count(),
                    "temporary files left by saves from host threads");
        }

        // The shipped library exports nothing for the test driver.
        boolean linked;
        try {
            TestDriver.isEnding();
            linked = true;
        } catch (UnsatisfiedLinkError expected) {
            linked = false;
        }
        check(!linked, "the production library has no test driver natives");
        check(G.calls.isEmpty(), "no host call without the application: " + G.calls);
    }

    // ---- The application, run headless from Java ----
    static void application() throws Exception {
        final String g = "com/raduzov/assist/G";

        check(TestDriver.launch(), "launch");
        List<String> calls = G.take();
        // The start screen follows at once: no save file, so it asks about an
        // earlier edition (answered "none" here) and starts its host steps.
        checkEq(List.of("CallAppInfo", "loadAcievement"), calls, "the launch asks for the app info");
        checkEq(1, PrevSave.asked, "the start asks about an earlier edition");
        PrevSave.asked = 0;
        checkEq("107", TestDriver.appInfoString(2), "version stored within the launch");
        checkEq(3, TestDriver.appInfoValue(1), "second app info value");
        checkEq(0, TestDriver.appInfoValue(2), "third app info value cleared");
        TestDriver.step(1.0);
        check(TestDriver.hasMainLayer(), "a screen runs");
        checkEq(List.of("GoogleLogin"), G.take(), "the start screen's sign-in step");
        G.nativeCallAppInfo("a", "b", "버전200", "d", "e", "f", 1, 2);
        checkEq("버전200", TestDriver.appInfoString(2), "texts arrive as UTF-8");

        // Host methods that do not exist answer the defaults; nothing escapes to Java.
        checkEq(0, TestDriver.callIntI(g, "NoSuchMethod", "(I)I", 4), "missing method");
        checkEq(0, TestDriver.callInt("com/raduzov/assist/NoSuchClass", "Plain", "()I"), "missing class");
        checkEq(0, TestDriver.callInt(g, "Plain", "(J)I"), "wrong signature");
        checkEq("", TestDriver.callString(g, "NoSuchMethod", "()Ljava/lang/String;"), "missing string method");
        check(!TestDriver.callBool(g, "NoSuchMethod", "()Z"), "missing bool method");
        TestDriver.callVoid(g, "NoSuchMethod", "()V");
        checkEq(0, TestDriver.callInt(g, "Throwing", "()I"), "a method that throws");
        checkEq(0, TestDriver.callInt(g, "GetCrossCursor", "(I)I"), "arguments that do not fit the signature");
        checkEq(List.of("Throwing"), G.take(), "only existing, fitting methods were called");

        // Each helper shape through JNI.
        checkEq(31, TestDriver.callInt(g, "Plain", "()I"), "int result");
        check(TestDriver.callBool(g, "IsReady", "()Z"), "bool result");
        checkEq("버전 9 🎴", TestDriver.callStringI(g, "EchoText", "(I)Ljava/lang/String;", 9), "string result");
        checkEq("", TestDriver.callString(g, "NullText", "()Ljava/lang/String;"), "null string result");
        TestDriver.callVoidIII(g, "ThreeInts", "(III)V", 1, -2, 3);
        TestDriver.callVoidL(g, "OneLong", "(J)V", Long.MIN_VALUE);
        TestDriver.callVoidIL(g, "IntLong", "(IJ)V", 7, Long.MAX_VALUE);
        checkEq(6, TestDriver.getCrossCursor(5), "GetCrossCursor through the facade");
        TestDriver.sendLeaderBoard(1, -1L); // the largest unsigned value
        checkEq(31, TestDriver.callIntFromNativeThread(g, "Plain", "()I"), "a call from a native thread");
        checkEq(List.of("Plain", "IsReady", "EchoText:9", "NullText", "ThreeInts:1,-2,3",
                        "OneLong:" + Long.MIN_VALUE, "IntLong:7," + Long.MAX_VALUE, "GetCrossCursor:5",
                        "SendLeaderBoard:1,9220000000000000000", "Plain"),
                G.take(), "calls as the host saw them");

        // A rewarded video: the host's answer runs the success half a second later.
        TestDriver.requestRewardAds();
        checkEq(List.of("ShowVideoAD:0"), G.take(), "reward request");
        G.nativeOnRewardAds(0);
        TestDriver.step(0.4);
        checkEq(0, TestDriver.successes(), "success not before the delay");
        TestDriver.step(0.2);
        checkEq(1, TestDriver.successes(), "success after the delay");
        TestDriver.requestInterstitial();
        checkEq(List.of("ShowADFront"), G.take(), "interstitial request");
        G.nativeOnInerstialAds(0);
        TestDriver.step(0.4);
        checkEq(1, TestDriver.failures(), "interstitial failure");
        G.nativeOnSendIntValue(3);

        // The earlier edition's profile, answered within the host's call.
        PrevSave.answerCode = 1;
        PrevSave.answerBytes = PrevSave.text("_m_i유저레벨=6\n_m_l유저머니=64000\n");
        TestDriver.requestPrevSave();
        checkEq(1, PrevSave.asked, "chkPrevSave asked once");
        checkEq(2, TestDriver.successes(), "the request's success ran within the call");
        checkEq(6, G.nativeGetIntValue(1), "imported level");
        ByteBuffer rec = readRecord(Paths.get(TestDriver.writableDir(), "uCPetalfold.100"));
        checkEq(64000L, rec.getLong(USER_MONEY), "imported money in the file");

        // Quitting through the host ends the main loop.
        check(!TestDriver.isEnding(), "running before the quit");
        TestDriver.appFinishRequest();
        checkEq(List.of("AppFinishRequest"), G.take(), "quit request");
        check(TestDriver.isEnding(), "the main loop ends");
        TestDriver.shutdown();
    }

    public static void main(String[] args) throws Exception {
        if (args.length < 2) {
            System.out.println("usage: BridgeTest production LIBRARY SAVE_DIR | application LIBRARY");
            System.exit(2);
        }
        System.load(Paths.get(args[1]).toAbsolutePath().toString());
        try {
            if (args[0].equals("production") && args.length >= 3) {
                production(Paths.get(args[2]));
            } else if (args[0].equals("application")) {
                application();
            } else {
                System.out.println("unknown mode " + args[0]);
                System.exit(2);
            }
        } catch (Throwable t) {
            ++failed;
            System.out.println("FAILED: " + t);
            t.printStackTrace(System.out);
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
