vg_bench(physics vg_physics)
