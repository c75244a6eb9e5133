vg_bench(audiosetup vg_audio)
