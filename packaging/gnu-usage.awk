# humidity-cli --help with its usage lines in the GNU form that help2man
# reads: the first "Usage:", each further one "  or:", each on one line.
function flush() { if (usage != "") print usage; usage = "" }
!done && /^$/ { flush(); done = 1 }
!done && /^Usage: / { usage = $0; next }
!done && /^ +humidity-cli / { flush(); usage = $0; sub(/^ +/, "  or: ", usage); next }
!done { sub(/^ +/, " "); usage = usage $0; next }
{ print }
