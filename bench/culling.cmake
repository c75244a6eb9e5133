vg_bench(culling vg_world)
