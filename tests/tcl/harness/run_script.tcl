# Runs a generated OpenSees script against the stand-ins of opensees_stubs.tcl.
# Usage: tclsh run_script.tcl SCRIPT.tcl
# The script runs in its own folder, as OpenSees would: it reads its ground-motion files and
# writes Periods.txt there.
# Prints the script's own output, then one summary line; exits 1 with the reason on any failure.
source [file join [file dirname [info script]] opensees_stubs.tcl]

if {$argc != 1} {
    puts stderr "usage: tclsh run_script.tcl SCRIPT.tcl"
    exit 2
}
set ::os::scriptPath [file normalize [lindex $argv 0]]
cd [file dirname $::os::scriptPath]
if {[catch {source $::os::scriptPath} message options]} {
    puts stderr $message
    puts stderr [dict get $options -errorinfo]
    exit 1
}
puts "harness: [::os::summary]"
exit 0
