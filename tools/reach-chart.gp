# gnuplot -c reach-chart.gp DATA PNG; DATA lines: group, % of scenarios reached, mean % of runs.
set terminal pngcairo size 1400,700 font ",11"
set output ARG2
set title "Reach per scenario group"
set ylabel "%"
set yrange [0:105]
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.85 border -1
set boxwidth 0.9
set xtics rotate by -40 noenhanced
set key outside bottom center horizontal noenhanced
set grid ytics
plot ARG1 using 2:xtic(1) title "scenarios reached by some run", \
     '' using 3 title "mean share of runs reaching a scenario"
