# Daily hours from a Quorvel time log, added up the way a payroll clerk would:
# each clock-in paired with the same name's next clock-out, the seconds summed
# per employee and the day the shift began. One line each: name, date, seconds.
#   mawk -f hours_daily.awk time1.dat
BEGIN { FS = " >> Clocked " }
NF == 2 {
    sub(/\r$/, "", $2)
    split($2, f, " ")                      # in|out at h:mm:ss AM|PM On -> date
    split(f[3], t, ":")
    s = (t[1] % 12) * 3600 + t[2] * 60 + t[3] + (f[4] == "PM") * 43200
    if (f[1] == "in") {
        start[$1] = s
        day[$1] = f[7]
    } else if ($1 in start) {
        if (s < start[$1]) s += 86400      # past midnight
        total[$1 "\t" day[$1]] += s - start[$1]
        delete start[$1]
    }
}
END { for (k in total) print k "\t" total[k] }
