// A Java host around libmorvalind.so in a real JVM: loads the library, starts the game on a
// 480 x 800 surface, taps main-menu buttons and checks that the game's host calls arrive here,
// then loses and recreates the surface and checks the same frame is drawn again.
// Arguments: the library, the asset bundle, a scratch folder. Exit 0 when every check passes.
package org.morvalind.app;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.Arrays;
import java.util.Comparator;
import java.util.HashSet;
import java.util.Set;
import java.util.stream.Stream;
import javax.imageio.ImageIO;

public final class HostTest {
    private static final int SURFACE_W = 480;
    private static final int SURFACE_H = 800;
    private static int failures = 0;
    private static float[] design;

    private HostTest() {}

    private static void check(boolean ok, String what) {
        System.out.println((ok ? "ok   " : "FAIL ") + what);
        if (!ok) failures++;
    }

    private static void render(int frames) {
        for (int i = 0; i < frames; i++) {
            MorvalindRenderer.nativeAccelerometer(0f, -1f, 0f);
            MorvalindRenderer.nativeRender();
        }
    }

    // A point of the menus' 480 x 320 landscape design space, as surface pixels of the portrait
    // surface (the window is landscape-left: view = (scene.y, scene.x)).
    private static float[] designToSurface(float x, float y) {
        float winW = design[1], winH = design[0];
        float sceneX = x / 480f * winW, sceneY = y / 320f * winH;
        float viewX = sceneY, viewY = sceneX;
        return new float[] {viewX * SURFACE_W / design[0], viewY * SURFACE_H / design[1]};
    }

    private static void tap(float designX, float designY) {
        float[] at = designToSurface(designX, designY);
        MorvalindRenderer.nativeTouchesBegin(0, at[0], at[1]);
        render(2);
        MorvalindRenderer.nativeTouchesEnd(0, at[0], at[1]);
        render(2);
    }

    private static int distinctColours(Path png) throws IOException {
        BufferedImage image = ImageIO.read(png.toFile());
        if (image == null) return 0;
        Set<Integer> colours = new HashSet<>();
        for (int y = 0; y < image.getHeight(); y += 4)
            for (int x = 0; x < image.getWidth(); x += 4) colours.add(image.getRGB(x, y));
        return colours.size();
    }

    private static void deleteTree(Path root) throws IOException {
        if (!Files.exists(root)) return;
        try (Stream<Path> walk = Files.walk(root)) {
            walk.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
        }
    }

    public static void main(String[] args) throws Exception {
        if (args.length != 3) {
            System.err.println("usage: HostTest LIBRARY ASSETS SCRATCH");
            System.exit(2);
        }
        Path scratch = Paths.get(args[2]).toAbsolutePath();
        deleteTree(scratch);
        Files.createDirectories(scratch);

        boolean loaded;
        try {
            System.load(Paths.get(args[0]).toAbsolutePath().toString());
            loaded = true;
        } catch (UnsatisfiedLinkError e) {
            System.out.println(e);
            loaded = false;
        }
        check(loaded, "the library loads");
        if (!loaded) System.exit(1);

        MorvalindRenderer.nativeSetPaths(args[1], scratch.resolve("save").toString());
        MorvalindRenderer.nativeSetFrameTime(1f / 60);
        MorvalindRenderer.nativeInit(SURFACE_W, SURFACE_H);
        design = MorvalindRenderer.nativeGetDesignSize();
        check(Arrays.equals(design, new float[] {320f, 534f}),
                "480 x 800 picks the 320 x 534 design size (got " + Arrays.toString(design) + ")");

        // The splash for 2.0 s, the 1.0 s fade, then the main menu settles.
        render(240);
        check(MorvalindRenderer.nativeGetFrameCount() >= 240, "frames run");

        MorvalindActivity.clearCalls();
        // Casual mode (a fresh profile): leaderboard at (270, 60), social page at (320, 190).
        tap(270, 60);
        render(5);
        check(MorvalindActivity.calls().contains("openLeaderBoard"),
                "the leaderboard button reaches openLeaderBoard " + MorvalindActivity.calls());
        MorvalindActivity.clearCalls();
        tap(320, 190);
        render(5);
        check(MorvalindActivity.calls().contains("openFacebook"),
                "the social button reaches openFacebook " + MorvalindActivity.calls());

        // Nothing moves while paused, so the frame before and after the new surface must match.
        MorvalindRenderer.nativeOnPause();
        render(1);
        Path before = scratch.resolve("before-recreate.png");
        Path after = scratch.resolve("after-recreate.png");
        check(MorvalindRenderer.nativeScreenshot(before.toString()), "screenshot before the surface is lost");
        MorvalindRenderer.nativeSurfaceLost();
        MorvalindRenderer.nativeInit(SURFACE_W, SURFACE_H);
        render(1);
        check(MorvalindRenderer.nativeScreenshot(after.toString()), "screenshot on the new surface");
        check(Arrays.equals(Files.readAllBytes(before), Files.readAllBytes(after)),
                "the recreated surface draws the same frame");
        int colours = distinctColours(after);
        check(colours > 50, "the frame shows the menu, textures reloaded (" + colours + " colours)");
        check(Arrays.equals(MorvalindRenderer.nativeGetDesignSize(), design), "the design size is kept");
        MorvalindRenderer.nativeOnResume();
        render(10);

        // The achievement callback only forwards to the achievement manager.
        MorvalindActivity.nativeProccessAchievement("test_achievement");
        check(true, "the achievement callback returns");

        MorvalindRenderer.nativeShutdown();
        System.out.println(failures == 0 ? "all checks passed" : failures + " check(s) failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
