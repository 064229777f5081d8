// The renderer's natives in libmorvalind.so, as a phone's GL renderer would call them.
// Positions are surface pixels; tilt is in g with upright reading (0, -1, 0).
package org.morvalind.app;

public final class MorvalindRenderer {
    private MorvalindRenderer() {}

    public static native void nativeSetPaths(String assets, String writable);

    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeSetFrameTime(float seconds);

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    public static native void nativeAccelerometer(float x, float y, float z);

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    public static native void nativeSurfaceLost();

    public static native void nativeShutdown();

    public static native float[] nativeGetDesignSize();

    public static native boolean nativeScreenshot(String path);

    public static native long nativeGetFrameCount();
}
