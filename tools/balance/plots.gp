# The balance run's pictures, from the CSVs eggfarm_balance writes:
#   gnuplot -e "dir='build/balance'" tools/balance/plots.gp
# Columns of run-PLAYER.csv: 1 day, 2 hours, 3 play_min, 4 gold, 5 gems, 6 eggs, 7 high_level,
# 8 chickens, 9 chicken_max, 10 egg_output, 11-15 upgrades (laying speed, egg price, egg amount,
# egg field, chicken field), 16 chicken_price, 17 sales_gold, 18 drone_gold, 19 offline_gold.
if (!exists("dir")) dir = "build/balance"
set datafile separator ","
set key autotitle columnhead
set terminal pngcairo size 1200,800 font "sans,11"
players = "idle casual active"
run(p) = sprintf("%s/run-%s.csv", dir, p)
set grid

set output dir."/level.png"
set multiplot layout 1,2 title "Highest chicken level"
set xlabel "minutes of play"; set ylabel "level"; set key left top
plot for [p in players] run(p) using 3:7 with steps lw 2 title p
set xlabel "days since the first start"
plot for [p in players] run(p) using ($2/24):7 with steps lw 2 title p
unset multiplot

set output dir."/gold-gems.png"
set multiplot layout 1,2 title "Gold and gems in hand"
set logscale y; set xlabel "days since the first start"; set ylabel "gold"
plot for [p in players] run(p) using ($2/24):($4+1) with lines lw 2 title p
set ylabel "gems"
plot for [p in players] run(p) using ($2/24):($5+1) with lines lw 2 title p
unset logscale y
unset multiplot

set output dir."/earnings.png"
set multiplot layout 1,3 title "Gold earned so far: sales, drones, offline gift"
set logscale y; set xlabel "days since the first start"; set ylabel "gold"
do for [p in players] {
  set title p
  plot run(p) using ($2/24):($17+1) with lines lw 2 title "sales", \
       run(p) using ($2/24):($18+1) with lines lw 2 title "drones", \
       run(p) using ($2/24):($19+1) with lines lw 2 title "offline"
}
unset title; unset logscale y
unset multiplot

set output dir."/upgrades.png"
set multiplot layout 1,3 title "Upgrade levels"
set xlabel "days since the first start"; set ylabel "level"; set key left top
do for [p in players] {
  set title p
  plot for [c=11:15] run(p) using ($2/24):c with steps lw 2
}
unset title
unset multiplot

set output dir."/chickens.png"
set multiplot layout 1,3 title "Chickens on the farm and room for them"
set xlabel "days since the first start"; set ylabel "chickens"
do for [p in players] {
  set title p
  plot run(p) using ($2/24):8 with lines lw 1 title "chickens", \
       run(p) using ($2/24):9 with steps lw 2 title "room"
}
unset title
unset multiplot

set output dir."/time-to-level.png"
set multiplot layout 1,2 title "When each new level came"
set key left top; set xlabel "minutes of play"; set ylabel "level"
levels = dir."/levels.csv"
plot for [p in players] levels using (strcol(1) eq p ? $3 : NaN):2 with linespoints lw 2 title p
set xlabel "days since the first start"
plot for [p in players] levels using (strcol(1) eq p ? $4/24 : NaN):2 with linespoints lw 2 title p
unset multiplot
