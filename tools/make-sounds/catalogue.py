"""What every sample file is made of: one job per file name.

The names are the ones the application loads (its catalogue, its spoken banks,
the keyboard, bass and konnakol tables). A name ending in ".wav" is left off
here; the generator adds it. Intermediate sounds that are not shipped start
with "_".
"""

from dataclasses import dataclass, field

from soundfont import GMJob
from speech import SpeechJob

STD, STD1, STD2, STD3, STD4, STD5, STD6 = 0, 1, 2, 3, 4, 5, 6
ROOM, ROOM1, ROOM2, ROOM3 = 8, 9, 10, 11
POWER, POWER1, POWER2 = 16, 17, 18
ELECTRONIC, TR808 = 24, 25
JAZZ, JAZZ1, JAZZ2 = 32, 33, 34
BRUSH, BRUSH1 = 40, 41
ORCHESTRA = 48

# General MIDI drum notes.
KICK_AC, KICK, SIDE_STICK, SNARE, CLAP, SNARE_E = 35, 36, 37, 38, 39, 40
TOM_FLOOR_LO, HAT_CLOSED, TOM_FLOOR_HI, HAT_PEDAL, TOM_LO, HAT_OPEN = 41, 42, 43, 44, 45, 46
TOM_LO_MID, TOM_HI_MID, CRASH, TOM_HI, RIDE, CHINA, RIDE_BELL = 47, 48, 49, 50, 51, 52, 53
TAMBOURINE, SPLASH, COWBELL, CRASH2, RIDE2 = 54, 55, 56, 57, 59
BONGO_HI, BONGO_LO, CONGA_MUTE, CONGA_OPEN, CONGA_LO = 60, 61, 62, 63, 64
TIMBALE_HI, TIMBALE_LO, AGOGO_HI, AGOGO_LO, CABASA, MARACAS = 65, 66, 67, 68, 69, 70
GUIRO_SHORT, GUIRO_LONG, CLAVES, WOOD_HI, WOOD_LO, TRIANGLE_MUTE, TRIANGLE_OPEN = 73, 74, 75, 76, 77, 80, 81
STICKS = 31

# General MIDI programmes.
GRAND_PIANO, GLOCKENSPIEL, TUBULAR_BELLS, MUTED_GUITAR = 0, 9, 14, 28
FINGERED_BASS, ORCHESTRA_HIT, TRUMPET, TROMBONE, FRENCH_HORNS = 33, 55, 56, 57, 60
BRASS_SECTION, SYNTH_BRASS1, SYNTH_BRASS2, CRYSTAL, TINKLE_BELL, MELODIC_TOM = 61, 62, 63, 98, 112, 117

# The first keyboard and bass note (index 0, "C 0") is MIDI note 24.
MELODIC_BASE_NOTE = 24
MELODIC_COUNT = 72
SHORT_NOTE_SECONDS = 0.6
LONG_NOTE_SECONDS = 3.0
HIGHEST_BASS_NOTE = 83


@dataclass
class SynthJob:
    name: str
    recipe: str
    params: dict = field(default_factory=dict)
    peak: float = 0.89


@dataclass
class SilenceJob:
    name: str
    seconds: float = 0.1


@dataclass
class MixJob:
    """A spoken syllable over a drum stroke (both made by other jobs)."""
    name: str
    spoken: str
    drum: str
    drum_gain: float = 0.7


def syn(name, recipe, peak=0.89, **params):
    return SynthJob(name, recipe, params, peak)


def drum(name, kit, note, vel=110, length=0.8, speed=1.0, fade=0.05, extra=()):
    notes = [(0.0, note, vel, 0.3)] + [(t, n, v, 0.3) for (t, n, v) in extra]
    return GMJob(name=name, notes=notes, length=length, kit=kit, speed=speed, fade=fade)


def roll(name, kit, note, seconds, spacing=0.028, vel=(40, 62), speed=1.0, accent=None):
    """A buzz: many soft strokes close together, optionally ending on an accent."""
    notes = []
    t, k = 0.0, 0
    while t < seconds:
        notes.append((t, note, vel[k % 2], 0.1))
        t += spacing
        k += 1
    if accent:
        notes.append((t, note, accent, 0.2))
    return GMJob(name=name, notes=notes, length=seconds + 0.4, kit=kit, speed=speed, fade=0.2)


def mel(name, program, pitches, length, held=None, vel=105, strum=0.0, bends=(), fade=0.1, speed=1.0):
    held = held if held is not None else length * 0.8
    notes = [(i * strum, p, vel, held) for i, p in enumerate(pitches)]
    return GMJob(name=name, notes=notes, length=length, program=program, bends=list(bends), fade=fade, speed=speed)


def bend_curve(start, end, seconds, steps=20, delay=0.02):
    return [(delay + seconds * k / steps, start + (end - start) * k / steps) for k in range(steps + 1)]


def _catalogue_drums():
    j = []
    j += [drum("01_acoustic_closed hat", STD, HAT_CLOSED, length=0.5),
          drum("02_acoustic_cross stick hi", STD, SIDE_STICK, 115, 0.4, speed=1.18),
          drum("03_acoustic_cross stick lo", STD, SIDE_STICK, 115, 0.4, speed=0.9),
          drum("04_acoustic_hi tom", STD, TOM_HI, length=1.2),
          drum("05_acoustic_mid tom", STD, TOM_LO_MID, length=1.2),
          drum("06_acoustic_lo tom", STD, TOM_FLOOR_HI, length=1.4),
          drum("07_acoustic_kik", STD, KICK, 120, 0.8),
          drum("08_acoustic_open hat", STD, HAT_OPEN, length=1.5, fade=0.3),
          drum("09_acoustic_ride", STD, RIDE, length=2.5, fade=0.8),
          drum("10_acoustic_snare", STD, SNARE, 115, 0.8),
          drum("19_perc_bongo", STD, BONGO_HI, length=0.6),
          drum("20_perc_bongo 2", STD, BONGO_LO, length=0.6),
          drum("21_perc_bongo 3", STD, BONGO_LO, length=0.6, speed=0.85),
          drum("22_perc_clave", STD, CLAVES, length=0.4),
          drum("23_perc_clave", STD, CLAVES, 120, 0.3, speed=1.25),
          drum("24_perc_conga", STD, CONGA_OPEN, length=0.8),
          drum("25_perc_cowbell", STD, COWBELL, length=0.6),
          drum("26_perc_cowbell_2", ROOM, COWBELL, length=0.6, speed=1.12),
          drum("27_perc_cowbell_3", POWER, COWBELL, length=0.6, speed=0.88),
          drum("28_perc_shaker", STD, MARACAS, length=0.3),
          drum("29_perc_tabla", STD, CONGA_MUTE, 110, 0.6, speed=1.3,
               extra=((0.0, BONGO_HI, 60),)),
          drum("30_perc_woodblock", STD, WOOD_HI, length=0.4),
          drum("38_acoustic_crash", STD, CRASH, 120, 3.0, fade=1.0),
          drum("39_perc_clave_low", STD, WOOD_LO, 120, 0.3),
          drum("40_perc_clave_med", STD, WOOD_HI, 120, 0.3),
          drum("41_perc_clave_high", STD, CLAVES, 120, 0.3, speed=1.45),
          drum("42_block1", ROOM, WOOD_HI, 115, 0.35, speed=1.1),
          drum("43_block2", ROOM, WOOD_LO, 115, 0.35, speed=1.1),
          drum("44_cowbell4", TR808, COWBELL, length=0.6),
          drum("45_cowbell5", ELECTRONIC, COWBELL, length=0.6, speed=1.1),
          drum("46_triangleMute", STD, TRIANGLE_MUTE, length=0.4),
          drum("47_triangleOpen", STD, TRIANGLE_OPEN, length=2.5, fade=0.8),
          drum("58_FootHatLoud", STD, HAT_PEDAL, 127, 0.4),
          drum("59_acoustic_ride2", STD, RIDE2, length=2.5, fade=0.8),
          GMJob("73_flam-mono", [(0.0, SNARE, 52, 0.2), (0.032, SNARE, 118, 0.3)], 0.9, kit=STD)]
    kicks = [(ROOM, KICK, 1.0), (POWER, KICK, 1.0), (STD, KICK_AC, 1.0), (JAZZ, KICK, 1.0), (STD2, KICK, 0.9)]
    j += [drum("%d_kick%d" % (89 + i, 2 + i), kit, note, 120, 0.8, speed=sp) for i, (kit, note, sp) in enumerate(kicks)]
    snares = [(STD1, SNARE, 1.0), (STD2, SNARE_E, 1.0), (STD3, SNARE, 1.08), (ROOM, SNARE, 1.0),
              (ROOM1, SNARE_E, 1.0), (POWER, SNARE, 1.0), (POWER1, SNARE_E, 0.94), (JAZZ, SNARE, 1.0),
              (JAZZ1, SNARE_E, 1.1), (BRUSH, SNARE, 1.0), (ORCHESTRA, SNARE, 1.0), (STD, SNARE_E, 1.18)]
    j += [drum("%d_snare%d" % (99 + i, 2 + i), kit, note, 115, 0.8, speed=sp) for i, (kit, note, sp) in enumerate(snares)]
    j += [drum("%d_tom_b%d" % (111 + i, 1 + i), ROOM, n, length=1.2) for i, n in
          enumerate((TOM_HI, TOM_HI_MID, TOM_LO_MID, TOM_LO, TOM_FLOOR_HI, TOM_FLOOR_LO))]
    j += [drum("%d_tom_c%d" % (117 + i, 1 + i), POWER, n, length=1.2) for i, n in
          enumerate((TOM_HI, TOM_HI_MID, TOM_LO, TOM_FLOOR_HI, TOM_FLOOR_LO))]
    j += [drum("122_hat2", ROOM, HAT_PEDAL, 120, 0.4)]
    closed = [(STD1, 100, 1.0), (ROOM, 105, 1.0), (POWER, 105, 1.0), (JAZZ, 100, 1.0), (BRUSH, 110, 1.0),
              (STD2, 80, 1.05), (STD3, 120, 0.95), (ROOM1, 90, 1.1)]
    j += [drum("%d_hat%d" % (123 + i, 3 + i), kit, HAT_CLOSED, v, 0.45, speed=sp) for i, (kit, v, sp) in enumerate(closed)]
    j += [drum("131_hat11", JAZZ, HAT_PEDAL, 120, 0.4)]
    j += [drum("%d_hat%d" % (132 + i, 12 + i), kit, HAT_OPEN, 110, 1.5, fade=0.3) for i, kit in
          enumerate((ROOM, POWER, JAZZ, BRUSH))]
    j += [drum("136_crash2", STD, CRASH2, 120, 3.0, fade=1.0),
          drum("137_crash3", ROOM, CRASH, 120, 3.0, speed=0.92, fade=1.0),
          drum("138_splash", STD, SPLASH, 115, 1.8, fade=0.6),
          drum("139_china", STD, CHINA, 115, 2.5, fade=0.8)]
    rides = [(ROOM, RIDE, 100, 1.0), (POWER, RIDE, 100, 1.0), (JAZZ, RIDE, 95, 1.0), (BRUSH, RIDE, 100, 1.0),
             (STD, RIDE_BELL, 110, 1.0), (ROOM, RIDE_BELL, 100, 1.0), (STD, RIDE2, 90, 1.0), (JAZZ, RIDE2, 100, 1.0),
             (STD1, RIDE, 115, 1.05), (STD2, RIDE, 80, 0.95), (POWER, RIDE_BELL, 115, 0.97), (ROOM, RIDE2, 100, 1.04)]
    j += [drum("%d_ride" % (140 + i), kit, n, v, 2.2, speed=sp, fade=0.8) for i, (kit, n, v, sp) in enumerate(rides)]
    j += [drum("152_agogo_hi", STD, AGOGO_HI, length=0.8), drum("153_agogo_lo", STD, AGOGO_LO, length=0.8)]
    bongos = [(BONGO_HI, 1.0), (BONGO_LO, 1.0), (BONGO_HI, 1.12), (BONGO_LO, 0.9)]
    j += [drum("%d_bongo" % (154 + i), ROOM, n, 110, 0.6, speed=sp) for i, (n, sp) in enumerate(bongos)]
    congas = [(CONGA_MUTE, 1.0), (CONGA_OPEN, 1.0), (CONGA_LO, 1.0), (CONGA_OPEN, 0.9)]
    j += [drum("%d_conga" % (158 + i), ROOM, n, 110, 0.8, speed=sp) for i, (n, sp) in enumerate(congas)]
    j += [drum("%d_cowbell" % (162 + i), kit, COWBELL, 110, 0.6, speed=sp) for i, (kit, sp) in
          enumerate(((JAZZ, 1.0), (BRUSH, 0.94), (ROOM, 1.06)))]
    j += [drum("165_djembe", STD, CONGA_LO, 120, 0.9, speed=0.78),
          drum("166_djembe", STD, CONGA_OPEN, 115, 0.8, speed=0.92),
          drum("167_djembe", STD, CONGA_MUTE, 127, 0.5, speed=1.05),
          drum("168_guiro", STD, GUIRO_SHORT, length=0.4), drum("169_guiro", STD, GUIRO_LONG, length=0.8)]
    tablas = [(CONGA_MUTE, 1.4), (CONGA_OPEN, 1.5), (CONGA_LO, 0.7), (BONGO_LO, 1.3)]
    j += [drum("%d_tabla" % (170 + i), STD, n, 110, 0.6, speed=sp) for i, (n, sp) in enumerate(tablas)]
    j += [drum("174_tambourine", STD, TAMBOURINE, length=0.6), drum("175_tambourine", ROOM, TAMBOURINE, length=0.6)]
    j += [mel("%d_udo" % (176 + i), MELODIC_TOM, [p], 0.9, held=0.3, bends=bend_curve(0.0, -0.4, 0.25))
          for i, p in enumerate((45, 40, 36))]
    j += [drum("%d_clap" % (179 + i), kit, CLAP, 115, 0.5) for i, kit in enumerate((STD, ROOM, POWER, JAZZ))]
    j += [drum("200_xstick3", ROOM, SIDE_STICK, 115, 0.4),
          roll("203_snarebuzz", STD, SNARE, 0.35, spacing=0.022),
          roll("204_snarebuzzlong", STD, SNARE, 1.2, spacing=0.022)]
    j += [drum("341_acoustic_crash_short", STD, CRASH, 120, 0.6, fade=0.3),
          drum("342_crash2_short", STD, CRASH2, 120, 0.6, fade=0.3),
          drum("343_crash3_short", ROOM, CRASH, 120, 0.6, speed=0.92, fade=0.3)]
    j += [drum("346_kick8", POWER1, KICK, 120, 0.8), drum("347_snare14", POWER2, SNARE, 115, 0.8),
          drum("348_hiTom", JAZZ, TOM_HI_MID, length=1.2), drum("349_medTom", JAZZ, TOM_LO, length=1.2),
          drum("350_lowTom", JAZZ, TOM_FLOOR_LO, length=1.4),
          drum("351_hihat", POWER1, HAT_CLOSED, 105, 0.45), drum("352_hihatOpen", POWER1, HAT_OPEN, 110, 1.5, fade=0.3)]
    j += [drum("%d_snare" % (353 + i), kit, n, v, 0.8, speed=sp) for i, (kit, n, v, sp) in
          enumerate(((STD4, SNARE, 110, 1.0), (STD5, SNARE_E, 115, 1.0), (STD6, SNARE, 120, 0.95)))]
    j += [drum("%d_snare" % (373 + i), kit, n, v, 0.8, speed=sp) for i, (kit, n, v, sp) in
          enumerate(((ROOM2, SNARE, 115, 1.0), (ROOM3, SNARE_E, 110, 1.0), (JAZZ2, SNARE, 105, 1.05),
                     (POWER2, SNARE_E, 120, 0.97)))]
    j += [drum("377_snareBrush", BRUSH, SNARE, 110, 0.8), drum("378_snareBrush2", BRUSH1, SNARE_E, 110, 0.8),
          drum("379_kick", ROOM1, KICK, 120, 0.8), drum("380_tambourine", POWER, TAMBOURINE, 110, 0.6)]
    j += [drum("381_shaker", ROOM, MARACAS, 110, 0.3), drum("382_shaker", STD, CABASA, 110, 0.35),
          drum("383_shaker", STD, MARACAS, 115, 0.35, speed=0.85), drum("384_shaker", STD, CABASA, 110, 0.3, speed=1.2)]
    # West African drums: djembes as tuned-down congas; the dunun family as
    # floor toms of three sizes, each with its bell.
    for base, name, sp in ((356, "Djembe-1", 0.8), (359, "Djembe-2", 0.9)):
        j += [drum("%d-%s-Bass" % (base, name), STD, CONGA_LO, 120, 0.9, speed=sp * 0.8),
              drum("%d-%s-Slap" % (base + 1, name), STD, CONGA_MUTE, 127, 0.4, speed=sp * 1.35),
              drum("%d-%s-Tone" % (base + 2, name), STD, CONGA_OPEN, 115, 0.7, speed=sp * 1.1)]
    for base, name, tom, bell_sp in ((362, "Dununba", TOM_FLOOR_LO, 0.8), (365, "Kenkeni", TOM_LO_MID, 1.2),
                                     (368, "Sangban", TOM_FLOOR_HI, 1.0)):
        j += [drum("%d-%s-Bell" % (base, name), STD, COWBELL, 115, 0.6, speed=bell_sp),
              drum("%d-%s-Mute" % (base + 1, name), ROOM, tom, 120, 0.22, speed=0.85, fade=0.08),
              drum("%d-%s-Open" % (base + 2, name), ROOM, tom, 120, 1.3, speed=0.85, fade=0.4)]
    # The drumline: a tight high marching snare, five tuned bass drums, tenors.
    j += [drum("385_DLS_CROSSSTICK", ORCHESTRA, SIDE_STICK, 115, 0.4, speed=1.2),
          GMJob("386_DLS_FLAM", [(0.0, SNARE, 60, 0.2), (0.03, SNARE, 122, 0.3)], 0.7, kit=ORCHESTRA, speed=1.3),
          drum("387_DLS_RIMSHOT", ORCHESTRA, SNARE, 127, 0.7, speed=1.3, extra=((0.0, SIDE_STICK, 110),)),
          drum("388_DLS_HIT", ORCHESTRA, SNARE, 115, 0.7, speed=1.3),
          drum("389_DLS_STICKCLICK", STD, STICKS, 120, 0.25),
          roll("390_DLS_2HANDPRESS", ORCHESTRA, SNARE, 0.5, spacing=0.016, speed=1.3)]
    bass_drum_speeds = (1.55, 1.3, 1.1, 0.92, 0.78)
    # The whole bass-drum line in unison: every drum of the kit's low end at once.
    j += [GMJob("391_DLB_FELTALL", [(0.0, n, 115, 0.3) for n in (KICK_AC, KICK, TOM_FLOOR_LO, TOM_FLOOR_HI)], 1.2,
                kit=ORCHESTRA, speed=0.9, fade=0.3)]
    j += [drum("%d_DLB_FELT%d" % (392 + i, 1 + i), ORCHESTRA, KICK_AC, 120, 1.0, speed=sp, fade=0.3)
          for i, sp in enumerate(bass_drum_speeds)]
    j += [drum("397_DLB_PRESS", ORCHESTRA, KICK_AC, 110, 0.2, speed=1.1, fade=0.08),
          drum("398_DLB_RIMCLICKDBSTOP", STD, SIDE_STICK, 120, 0.3, speed=1.35),
          GMJob("399_DLB_RIMCLICKFLAM", [(0.0, SIDE_STICK, 70, 0.1), (0.025, SIDE_STICK, 122, 0.1)], 0.35,
                kit=STD, speed=1.35),
          GMJob("400_DLB_RIMCLICKFLAMWIDE", [(0.0, SIDE_STICK, 70, 0.1), (0.05, SIDE_STICK, 122, 0.1)], 0.4,
                kit=STD, speed=1.35)]
    tenors = (("SPOCK", TOM_HI, 1.6), ("TENOR1", TOM_HI, 1.3), ("TENOR2", TOM_HI_MID, 1.25),
              ("TENOR3", TOM_LO_MID, 1.2), ("TENOR4", TOM_LO, 1.15))
    for i, (name, note, sp) in enumerate(tenors):
        base = 401 + 3 * i
        j += [roll("%d_DLT_%sBUZZ" % (base, name), ORCHESTRA, note, 0.35, spacing=0.02, speed=sp),
              drum("%d_DLT_%sSHOT" % (base + 1, name), ORCHESTRA, note, 127, 0.7, speed=sp,
                   extra=((0.0, SIDE_STICK, 100),)),
              drum("%d_DLT_%sHIT" % (base + 2, name), ORCHESTRA, note, 110, 0.7, speed=sp)]
    j += [drum("%d_clapS%d" % (419 + i, 1 + i), kit, CLAP, 115, 0.5) for i, kit in enumerate((STD1, ROOM1, POWER1))]
    timbales = ((STD, TIMBALE_HI), (STD, TIMBALE_LO), (ROOM, TIMBALE_HI), (ROOM, TIMBALE_LO), (POWER, TIMBALE_HI),
                (POWER, TIMBALE_LO))
    j += [drum("%d_timbale" % (422 + i), kit, n, 115, 0.8) for i, (kit, n) in enumerate(timbales)]
    # A big roomy rock kit.
    j += [drum("476_snare_bonham", ROOM, SNARE, 122, 0.9, speed=0.95),
          drum("477_kick_bonham", ROOM, KICK, 124, 0.9, speed=0.9),
          drum("478_hh_bonham", ROOM, HAT_CLOSED, 110, 0.45),
          drum("479_kick2_bonham", POWER, KICK, 124, 0.9, speed=0.92),
          drum("480_snare2_bonham", POWER, SNARE, 124, 0.9, speed=0.95),
          drum("481_snare3_bonham", ROOM1, SNARE_E, 124, 0.9, speed=0.93),
          drum("482_kick3_bonham", POWER1, KICK_AC, 124, 0.9, speed=0.9)]
    # Frame drum strokes, on the melodic tom so that the bends can glide.
    j += [mel("501_frBass", MELODIC_TOM, [36], 1.0, held=0.4),
          mel("502_frBendDown", MELODIC_TOM, [43], 1.0, held=0.6, bends=bend_curve(0.0, -1.0, 0.35)),
          mel("503_frBendUp1", MELODIC_TOM, [40], 1.0, held=0.6, bends=bend_curve(0.0, 0.5, 0.35)),
          mel("504_frBendUp2", MELODIC_TOM, [40], 1.0, held=0.6, bends=bend_curve(0.0, 1.0, 0.35)),
          drum("505_frFinger", STD, CONGA_MUTE, 90, 0.3, speed=1.5),
          mel("506_frLong", MELODIC_TOM, [41], 1.8, held=1.2, fade=0.5),
          drum("507_frTipHigh", STD, CONGA_MUTE, 105, 0.35, speed=1.7),
          drum("508_frTipLow", STD, CONGA_MUTE, 105, 0.35, speed=1.15),
          drum("509_frTipTone", STD, CONGA_OPEN, 105, 0.5, speed=1.3)]
    return j


def _catalogue_melodic():
    j = []
    brass = ((BRASS_SECTION, [60, 64, 67]), (BRASS_SECTION, [62, 65, 69]), (TRUMPET, [72]),
             (TROMBONE, [55, 62]), (SYNTH_BRASS1, [60, 64, 67, 72]), (SYNTH_BRASS2, [57, 60, 64]),
             (FRENCH_HORNS, [53, 60, 65]))
    j += [mel("%d_brass%d" % (223 + i, 1 + i), prog, pitches, 0.6, held=0.25, vel=115)
          for i, (prog, pitches) in enumerate(brass)]
    j += [mel("%d_stab%d" % (230 + i, 1 + i), ORCHESTRA_HIT, [p], 0.8, held=0.3, vel=120)
          for i, p in enumerate((60, 62, 64, 67, 55, 72))]
    j += [mel("260_glass1", GLOCKENSPIEL, [84], 1.5, held=0.2, fade=0.5),
          mel("285_glass2", CRYSTAL, [79], 1.8, held=0.3, fade=0.6),
          mel("286_glass3", TINKLE_BELL, [84], 1.5, held=0.2, fade=0.5)]
    # Bass strings muted with the palm, strummed down (low to high) or up.
    chord = [40, 47, 52, 56, 59, 64]
    j += [mel("344_muteStrumDown", MUTED_GUITAR, chord, 0.45, held=0.2, strum=0.009, vel=110),
          mel("345_muteStrumUp", MUTED_GUITAR, list(reversed(chord)), 0.45, held=0.2, strum=0.009, vel=100)]
    j += [mel("416_small_singing_bowl", TUBULAR_BELLS, [72], 4.0, held=3.5, vel=90, fade=1.5),
          mel("417_big_singing_bowl", TUBULAR_BELLS, [60], 4.0, held=3.5, vel=95, fade=1.5, speed=0.75),
          mel("418_high_bell", TUBULAR_BELLS, [84], 3.0, held=2.5, vel=90, fade=1.0)]
    return j


def melodic_notes():
    """The 72 keyboard and 72 bass notes, each short and about 3 s long."""
    j = []
    for b in range(MELODIC_COUNT):
        n = "%02d" % (b + 1)
        pitch = MELODIC_BASE_NOTE + b
        # The bass font stops below the top of the range: those notes are played
        # an octave down at double speed.
        bass_pitch, bass_speed = (pitch, 1.0) if pitch <= HIGHEST_BASS_NOTE else (pitch - 12, 2.0)
        j += [mel("keys_" + n, GRAND_PIANO, [pitch], SHORT_NOTE_SECONDS, held=0.45, vel=100, fade=0.12),
              mel("keys_long_" + n, GRAND_PIANO, [pitch], LONG_NOTE_SECONDS, held=2.6, vel=100, fade=0.6),
              mel("bass_" + n, FINGERED_BASS, [bass_pitch], SHORT_NOTE_SECONDS, held=0.45, vel=110, fade=0.12,
                  speed=bass_speed),
              mel("bass_long_" + n, FINGERED_BASS, [bass_pitch], LONG_NOTE_SECONDS, held=2.6, vel=110, fade=0.6,
                  speed=bass_speed)]
    return j


def _catalogue_synth():
    j = []
    # Studio and classic clicks.
    j += [syn("32_elec_click", "click", f=2200.0, tau=0.003),
          syn("33_elec_click_2", "click", f=1500.0, tau=0.004),
          syn("48_studioClick3", "click", f=3000.0, tau=0.0025, tick=0.6),
          syn("49_studioClick4", "click", f=1000.0, tau=0.005, body=500.0),
          syn("57_softClick", "click", f=1200.0, tau=0.006, tick=0.1, peak=0.6),
          syn("76_dw_click", "click", f=1760.0, tau=0.0045, tick=0.3, body=880.0),
          syn("192_logic1", "click", f=2637.0, tau=0.003, tick=0.25),
          syn("193_logic2", "click", f=1975.0, tau=0.003, tick=0.25),
          syn("194_high_beep", "beep", f=2093.0, dur=0.05),
          syn("195_seik1", "wood", f=2200.0, tau=0.012, ratios=(1.0, 1.9), amps=(1.0, 0.5), strike=0.5),
          syn("196_seik2", "wood", f=1650.0, tau=0.012, ratios=(1.0, 1.9), amps=(1.0, 0.5), strike=0.5),
          syn("197_click", "click", f=2500.0, tau=0.002, tick=0.5),
          syn("198_studio8", "click", f=1318.0, tau=0.004, tick=0.35, body=659.0),
          syn("202_stickClick", "stick_click", f=2600.0),
          syn("36_elec_woodblock_1", "wood", f=1400.0, tau=0.025),
          syn("37_elec_woodblock_2", "wood", f=1000.0, tau=0.025)]
    j += [syn("%d_block%d" % (50 + i, 1 + i), "wood", f=f, tau=0.02 + 0.003 * i)
          for i, f in enumerate((2400.0, 2000.0, 1700.0, 1400.0, 1150.0, 950.0, 780.0))]
    # Beeps.
    j += [syn("187_highbeep", "beep", f=1760.0, dur=0.08), syn("188_lowbeep", "beep", f=880.0, dur=0.08),
          syn("189_highbeep_hard", "beep", f=1760.0, dur=0.08, hard=True),
          syn("190_lowbeep_hard", "beep", f=880.0, dur=0.08, hard=True),
          syn("191_beep", "beep", f=1320.0, dur=0.06)]
    # Metronome pairs: the beat and its accented "Up".
    mets = (("met", dict(f=1800.0), dict(f=2100.0, bell=0.8)),
            ("beep", dict(f=880.0, dur=0.05), dict(f=1760.0, dur=0.05)),
            ("wood", dict(f=1000.0, tau=0.03), dict(f=1500.0, tau=0.03)),
            ("analog", dict(f=1200.0), dict(f=2000.0)),
            ("digital", dict(f=3000.0), dict(f=4200.0)),
            ("clave", dict(f=2300.0), dict(f=3000.0)),
            ("wood", dict(f=700.0, tau=0.035, strike=0.6), dict(f=1000.0, tau=0.035, strike=0.6)),
            ("blip", dict(f0=1000.0, f1=600.0), dict(f0=2000.0, f1=1200.0)),
            ("cowbell", dict(f1=560.0, f2=800.0, tau=0.06), dict(f1=840.0, f2=1200.0, tau=0.06)))
    for k, (recipe, beat, up) in enumerate(mets):
        index = 205 + 2 * k
        suffix = "" if k == 0 else str(k + 1)
        j += [syn("%d_met%s" % (index, suffix), recipe, **beat), syn("%d_met%sUp" % (index + 1, suffix), recipe, **up)]
    # The click sets: each family has an accent, a beat and a softer subdivision.
    families = (
        ("digital", [dict(f=4000.0), dict(f=3000.0), dict(f=2200.0)]),
        ("analog", [dict(f=2000.0), dict(f=1400.0), dict(f=1000.0)]),
        ("blip", [dict(f0=2600.0, f1=1800.0), dict(f0=1800.0, f1=1200.0), dict(f0=1300.0, f1=900.0)]),
        ("blip", [dict(f0=1200.0, f1=2400.0, tau=0.02), dict(f0=900.0, f1=1800.0, tau=0.02),
                  dict(f0=700.0, f1=1400.0, tau=0.02)]),
        ("click", [dict(f=2600.0, tau=0.003, body=1300.0), dict(f=1900.0, tau=0.003, body=950.0),
                   dict(f=1400.0, tau=0.003, body=700.0)]),
        ("met", [dict(f=2100.0, bell=0.8), dict(f=1800.0), dict(f=1400.0)]),
        ("wood", [dict(f=1600.0), dict(f=1200.0), dict(f=900.0)]),
        ("shaker", [dict(f=7000.0, fall=0.04), dict(f=6000.0, fall=0.05), dict(f=5000.0, fall=0.04)]),
        ("tambourine", [dict(base=6000.0), dict(base=5200.0), dict(base=4500.0, tau=0.08)]),
        ("cowbell", [dict(f1=700.0, f2=1010.0), dict(f1=587.0, f2=845.0), dict(f1=480.0, f2=690.0)]),
        ("clave", [dict(f=2900.0), dict(f=2500.0), dict(f=2100.0)]),
        ("clap", [dict(f=1400.0), dict(f=1200.0), dict(f=1000.0, tail=0.06)]),
        (None, [("kick", dict(f0=170.0, f1=50.0, tau=0.2)), ("snare", dict()), ("hat", dict(tau=0.035))]),
        ("click", [dict(f=3520.0, tau=0.0025, tick=0.5), dict(f=2640.0, tau=0.0025, tick=0.4),
                   dict(f=1760.0, tau=0.0025, tick=0.3)]),
    )
    k = 0
    for recipe, variants in families:
        for level, params in enumerate(variants):
            if recipe is None:
                recipe_here, params = params
            else:
                recipe_here = recipe
            j.append(syn("click_equiv%d" % k, recipe_here, peak=(0.89, 0.8, 0.65)[level], **params))
            k += 1
    # The electronic kit.
    j += [syn("11_elec_kik", "kick", f0=150.0, f1=50.0, tau=0.22),
          syn("12_elec_hat", "hat", tau=0.035),
          syn("13_elec_snare", "snare", tone=200.0, noise_tau=0.1),
          syn("14_elec_tom 1", "tom", f0=300.0, f1=200.0), syn("15_elec_tom 2", "tom", f0=240.0, f1=160.0),
          syn("16_elec_tom 3", "tom", f0=190.0, f1=125.0), syn("17_elec_tom 4", "tom", f0=150.0, f1=95.0, tau=0.22),
          syn("18_elec_open hat", "hat", tau=0.25, dur=1.0),
          syn("31_elec_clap", "clap"),
          syn("34_elec_cowbell", "cowbell"),
          syn("35_elec_shaker", "shaker"),
          syn("77_dw_shaker", "shaker", rise=0.03, fall=0.06, f=5500.0),
          syn("94_808kick", "kick", f0=120.0, f1=46.0, sweep=0.05, tau=0.45, click=0.1, dur=1.0),
          syn("95_eSnare2", "snare", tone=180.0, noise_tau=0.15, tone_mix=0.8),
          syn("96_eSnare3", "snare", tone=240.0, noise_tau=0.08, hp=2500.0),
          syn("97_eSnare4", "snare", tone=160.0, noise_tau=0.2, tone_mix=0.4),
          syn("98_eSnare5", "snare", tone=220.0, noise_tau=0.06, tone_mix=1.0, hp=3000.0),
          syn("470_808Kick", "kick", f0=110.0, f1=45.0, sweep=0.06, tau=0.55, click=0.05, dur=1.2),
          syn("471_808Snare", "snare", tone=238.0, tone_tau=0.06, noise_tau=0.12, tone_mix=0.9),
          syn("472_808Hat", "hat", tau=0.03, metal=0.9),
          syn("473_909Kick", "kick", f0=200.0, f1=52.0, sweep=0.025, tau=0.3, click=0.4, drive=2.0),
          syn("474_909Snare", "snare", tone=200.0, noise_tau=0.18, hp=2000.0, tone_mix=0.55),
          syn("475_909Hat", "hat", tau=0.045, metal=0.4, hp=8000.0)]
    j += [syn("%d_snap" % (183 + i), "snap", f=f, tau=t)
          for i, (f, t) in enumerate(((2400.0, 0.018), (2000.0, 0.022), (2800.0, 0.015), (1800.0, 0.025)))]
    # A stick on a practice pad, alone and with a flam.
    j += [syn("199_padhit", "pad"), syn("201_padhit2", "pad", f=2400.0, thud=220.0, tau=0.02),
          syn("287-88_padhitFlam", "pad", flam=0.03),
          syn("289-90_padhit2Flam", "pad", f=2400.0, thud=220.0, tau=0.02, flam=0.03)]
    return j


VOICE_VARIANTS = (("", "en-us", 45), ("-f", "en-us+f3", 55), ("_SE", "sv", 45))
NUMBERS_EN = ("one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen "
              "sixteen seventeen eighteen nineteen twenty").split()
NUMBERS_SV = "ett två tre fyra fem sex sju åtta nio tio elva tolv tretton fjorton femton sexton sjutton arton nitton tjugo".split()
# The spoken subdivisions, English and Swedish: "one e and a", "trip let".
SUBDIVISIONS = (("voice_e", "[[i:]]", "[[e:]]"), ("voice_+", "and", "och"), ("voice_a", "[[@]]", "[[a]]"),
                ("voice_trip", "trip", "tri"), ("voice_let", "let", "ol"))


def _speech():
    j = []
    for suffix, voice, pitch in VOICE_VARIANTS:
        numbers = NUMBERS_SV if voice == "sv" else NUMBERS_EN
        for k, word in enumerate(numbers):
            j.append(SpeechJob("voice_%d%s" % (k + 1, suffix), word, voice=voice, speed=230, pitch=pitch))
        for name, en, sv in SUBDIVISIONS:
            j.append(SpeechJob(name + suffix, sv if voice == "sv" else en, voice=voice, speed=230, pitch=pitch))
    words = {
        "voice_d": "down", "voice_t": "tap", "voice_u": "up", "voice_f": "full", "voice_i": "in", "voice_o": "out",
        "82_right": "right", "83_left": "left", "74_voiceCount": "count",
        "voice_ready": "ready", "voice_and": "and",
        "483_voice_push": "push", "484_voice_pull": "pull", "485_voice_pause": "pause", "486_voice_rest": "rest",
        "487_voice_start": "start", "488_voice_stop": "stop", "489_voice_wait": "wait", "490_voice_go": "go",
        "491_voice_next": "next", "492_voice_change": "change", "510_voice_open": "open", "511_voice_close": "close",
        "512_voice_kick": "kick", "513_voice_snare": "snare",
        "317_Verse": "verse", "318_Chorus": "chorus", "319_Middle8": "middle eight", "320_Intro": "intro",
        "321_Bridge": "bridge", "322_Solo": "solo", "323_ReIntro": "re intro", "324_Head": "head",
        "325_Vamp": "vamp", "326_BreakDown": "break down", "327_TimeChange": "time change",
        "328_TempoChange": "tempo change", "frickin_amazing": "amazing!",
    }
    j += [SpeechJob(name, text, speed=210) for name, text in words.items()]
    j += [SpeechJob("87_rFlamVoice", "flam", speed=230, pitch=60), SpeechJob("88_lFlamVoice", "flam", speed=230, pitch=32)]
    for k in range(26):
        letter = chr(ord("A") + k)
        j.append(SpeechJob("%d_%s" % (291 + k, letter), letter, speed=200))
    return j


# Konnakol syllables in espeak's phonemes: a short form, and for some a long,
# drawn-out form. (file stem, phonemes, has long form)
KONNAKOL = (
    ("Tha", "t'A:", True), ("Ta", "t'a", False), ("Ti", "t'i", False), ("Ke", "k'e", False), ("Ka", "k'a", False),
    ("Ki", "k'i", False), ("Ku", "k'u", False), ("Dha", "d'A:", True), ("Dhin", "d'In", True), ("Dum", "d'Um", True),
    ("Do", "d'oU", True), ("Da", "d'a", False), ("Di", "d'i", False), ("Re", "r'e", False), ("Ra", "r'a", False),
    ("Ri", "r'i", False), ("Ghe", "g'e", True), ("Me", "m'e", False), ("Mi", "m'i", False), ("Na", "n'a", True),
    ("No", "n'oU", True), ("Nam", "n'am", True), ("Ju", "dZ'u:", True), ("Jam", "dZ'am", True),
    ("Thom", "t'Om", True), ("X", "ts", False), ("A", "'a", False), ("E", "'e", False), ("I", "'i", False),
    ("O", "'oU", False), ("In", "'In", False), ("Te", "t'e", True), ("Ne", "n'e", True),
)
KONNAKOL_DRUM_LOW = "_konnakol_drum_low"
KONNAKOL_DRUM_HIGH = "_konnakol_drum_high"


def _konnakol():
    j = [drum(KONNAKOL_DRUM_LOW, STD, CONGA_LO, 115, 0.6, speed=0.7),
         drum(KONNAKOL_DRUM_HIGH, STD, CONGA_MUTE, 115, 0.35, speed=1.35)]
    stems = []
    for stem, phonemes, has_long in KONNAKOL:
        j.append(SpeechJob("Konnakol_" + stem, "[[%s]]" % phonemes, speed=260, pitch=50))
        stems.append("Konnakol_" + stem)
        if has_long:
            j.append(SpeechJob("Konnakol_%s_long" % stem, "[[%s]]" % phonemes, speed=260, pitch=50, stretch=2.6))
            stems.append("Konnakol_%s_long" % stem)
    for stem in stems:
        j.append(MixJob(stem + "B", stem, KONNAKOL_DRUM_LOW, 0.75))
        j.append(MixJob(stem + "T", stem, KONNAKOL_DRUM_HIGH, 0.6))
    # Rests stay silent in every bank, so a rest never sounds a drum.
    for stem in ("Konnakol_Silence", "Konnakol_Placeholder_long"):
        j += [SilenceJob(stem), SilenceJob(stem + "B"), SilenceJob(stem + "T")]
    return j


def _advance():
    return [mel("autoAdvanceBell2", TUBULAR_BELLS, [79, 76], 2.0, held=1.2, strum=0.28, vel=100, fade=0.7)]


def all_jobs():
    jobs = (_catalogue_drums() + _catalogue_melodic() + melodic_notes() + _catalogue_synth() + _speech()
            + _konnakol() + _advance())
    seen = set()
    for job in jobs:
        if job.name in seen:
            raise SystemExit("make-sounds: two jobs make %s" % job.name)
        seen.add(job.name)
    return jobs
