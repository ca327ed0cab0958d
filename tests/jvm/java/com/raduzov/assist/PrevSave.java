package com.raduzov.assist;

import java.nio.charset.StandardCharsets;

/**
 * The test host's hand-over of an earlier edition's profile: chkPrevSave
 * answers within the call with the code and bytes the test chose.
 */
public final class PrevSave {
    private PrevSave() {}

    public static int answerCode = 0;
    public static byte[] answerBytes = null;
    public static int asked = 0;

    public static native void nativeonPrevSave(int code, byte[] data);

    public static void chkPrevSave() {
        ++asked;
        nativeonPrevSave(answerCode, answerBytes);
    }

    /** An earlier edition's text as the host hands it over: UTF-8 bytes. */
    public static byte[] text(String s) {
        return s.getBytes(StandardCharsets.UTF_8);
    }
}
