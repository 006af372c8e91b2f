# Stand-ins for the OpenSees commands that Kavrin's scripts use, for running a generated script
# through a plain tclsh. Each command checks the number and form of its arguments and that every
# tag it refers to (node, material, nD material, section, transformation, element, time series,
# ground motion) was defined before, and checks a few rules that make the real program fail
# (duplicate tags, nodes with the wrong number of degrees of freedom, rigid diaphragms under the
# plain constraint handler, mode-shape recorders that record before any eigen call, more modes
# than masses). Any violation raises a Tcl error whose message starts with "opensees:".
#
# Usage: source this file, then source the script (see run_script.tcl).

namespace eval ::os {
    proc reset {} {
        variable ndm 3
        variable ndf 6
        variable nodes [dict create]        ;# tag -> {ndf x y z}
        variable uniaxial [dict create]     ;# tag -> kind
        variable ndMaterials [dict create]  ;# tag -> kind
        variable sections [dict create]     ;# tag -> kind
        variable transforms [dict create]   ;# tag -> {vx vy vz}
        variable elements [dict create]     ;# tag -> kind
        variable series [dict create]       ;# tag -> file
        variable patterns [dict create]     ;# tag -> kind
        variable inFiberSection 0
        variable pattern ""                 ;# {kind tag} while a pattern body runs
        variable groundMotions [dict create]
        variable masses 0                   ;# nonzero nodal mass values
        variable rigidDiaphragms 0
        variable slaves [dict create]       ;# node -> its diaphragm's master
        variable eigenRecorders 0
        variable eigenCalled 0
        variable recorders 0
        variable steps 0
        variable analysis [dict create]
    }
    reset
    # Steps a test makes fail (see analyze); a script's wipe keeps them.
    variable failFrom 0
    variable newtonFails {}

    proc fail {message} { error "opensees: $message" }

    proc int {what value} {
        if {![string is integer -strict $value]} { fail "$what: expected an integer, got '$value'" }
        return $value
    }
    proc real {what value} {
        if {![string is double -strict $value]} { fail "$what: expected a number, got '$value'" }
        return $value
    }
    proc count {what values expected} {
        if {[llength $values] != $expected} {
            fail "$what: expected $expected arguments, got [llength $values]: $values"
        }
    }
    proc word {what value allowed} {
        if {$value ni $allowed} { fail "$what: expected one of $allowed, got '$value'" }
        return $value
    }

    # Definitions and references by tag, one tag space per kind of object.
    proc define {space what tag value} {
        variable $space
        int $what $tag
        if {[dict exists [set $space] $tag]} { fail "$what: tag $tag is defined twice" }
        dict set $space $tag $value
    }
    variable nouns {nodes node uniaxial "uniaxial material" ndMaterials "nD material" sections section
        transforms transformation elements element series "time series" patterns pattern}
    proc need {space what tag} {
        variable $space
        variable nouns
        int $what $tag
        if {![dict exists [set $space] $tag]} {
            fail "$what: refers to [dict get $nouns $space] $tag, which is not defined"
        }
        return [dict get [set $space] $tag]
    }

    proc nodeDof {what tag} { return [lindex [need nodes $what $tag] 0] }
    proc needNodeDof {what tag ndf} {
        set have [nodeDof $what $tag]
        if {$have != $ndf} { fail "$what: node $tag has $have degrees of freedom, the element needs $ndf" }
    }

    # A beam needs an orientation vector that is not parallel to its axis.
    proc checkOrientation {what i j transform} {
        lassign [need transforms $what $transform] vx vy vz
        lassign [lrange [need nodes $what $i] 1 3] xi yi zi
        lassign [lrange [need nodes $what $j] 1 3] xj yj zj
        set ax [expr {$xj - $xi}]; set ay [expr {$yj - $yi}]; set az [expr {$zj - $zi}]
        set length [expr {sqrt($ax*$ax + $ay*$ay + $az*$az)}]
        set norm [expr {sqrt($vx*$vx + $vy*$vy + $vz*$vz)}]
        if {$length == 0} { fail "$what: nodes $i and $j are at the same point" }
        if {$norm == 0} { fail "$what: transformation $transform has a zero vector" }
        set cx [expr {$ay*$vz - $az*$vy}]; set cy [expr {$az*$vx - $ax*$vz}]; set cz [expr {$ax*$vy - $ay*$vx}]
        if {sqrt($cx*$cx + $cy*$cy + $cz*$cz) < 1e-6 * $length * $norm} {
            fail "$what: orientation vector of transformation $transform is parallel to the element axis"
        }
    }

    proc beamSection {what tag} {
        set kind [need sections $what $tag]
        if {$kind ni {Fiber Aggregator}} { fail "$what: section $tag is a $kind section, not a beam section" }
    }

    proc inPattern {what kinds} {
        variable pattern
        if {$pattern eq "" || [lindex $pattern 0] ni $kinds} { fail "$what: outside a $kinds pattern" }
    }
}

proc wipe {} { ::os::reset }

proc model {args} {
    ::os::count model $args 5
    lassign $args builder ndmFlag ndm ndfFlag ndf
    ::os::word model $builder basic
    ::os::word model $ndmFlag -ndm
    ::os::word model $ndfFlag -ndf
    ::os::word model $ndm 3
    ::os::word model $ndf {3 6}
    set ::os::ndf $ndf
}

proc node {args} {
    ::os::count node $args 4
    lassign $args tag x y z
    foreach c {x y z} { ::os::real "node $tag" [set $c] }
    ::os::define nodes "node $tag" $tag [list $::os::ndf $x $y $z]
}

proc fix {tag args} {
    set ndf [::os::nodeDof "fix $tag" $tag]
    ::os::count "fix $tag" $args $ndf
    foreach flag $args { ::os::word "fix $tag" $flag {0 1} }
}

proc mass {tag args} {
    set ndf [::os::nodeDof "mass $tag" $tag]
    ::os::count "mass $tag" $args $ndf
    foreach m $args {
        ::os::real "mass $tag" $m
        if {$m != 0} { incr ::os::masses }
    }
}

proc rigidDiaphragm {direction master args} {
    ::os::word rigidDiaphragm $direction {1 2 3}
    if {[llength $args] == 0} { ::os::fail "rigidDiaphragm: no constrained node" }
    foreach n [list $master {*}$args] { ::os::needNodeDof "rigidDiaphragm $master" $n 6 }
    foreach n $args { dict set ::os::slaves $n $master }
    incr ::os::rigidDiaphragms
}

proc equalDOF {retained constrained args} {
    set r [::os::nodeDof "equalDOF $retained" $retained]
    set c [::os::nodeDof "equalDOF $retained" $constrained]
    if {[llength $args] == 0} { ::os::fail "equalDOF $retained $constrained: no degree of freedom" }
    foreach dof $args {
        ::os::int equalDOF $dof
        if {$dof < 1 || $dof > min($r, $c)} { ::os::fail "equalDOF $retained $constrained: no dof $dof" }
    }
}

# The uniaxial materials and their parameter counts: tag plus E; Fy E0 b; fpc epsc0 fpcu epsU;
# Fy E0 b R0 cR1 cR2; fpc epsc0 fpcu epsU lambda ft Ets.
proc uniaxialMaterial {type args} {
    set counts {Elastic 2 Steel01 4 Concrete01 5 Steel02 7 Concrete02 8}
    ::os::word uniaxialMaterial $type [dict keys $counts]
    ::os::count "uniaxialMaterial $type" $args [dict get $counts $type]
    set tag [lindex $args 0]
    foreach value [lrange $args 1 end] { ::os::real "uniaxialMaterial $type $tag" $value }
    ::os::define uniaxial "uniaxialMaterial $tag" $tag $type
}

proc nDMaterial {type args} {
    ::os::word nDMaterial $type {ElasticIsotropic PlateFiber}
    if {$type eq "ElasticIsotropic"} {
        ::os::count "nDMaterial ElasticIsotropic" $args 3
        lassign $args tag E nu
        ::os::real "nDMaterial $tag" $E
        ::os::real "nDMaterial $tag" $nu
    } else {
        ::os::count "nDMaterial PlateFiber" $args 2
        lassign $args tag threeD
        set kind [::os::need ndMaterials "nDMaterial PlateFiber $tag" $threeD]
        if {$kind ne "ElasticIsotropic"} { ::os::fail "nDMaterial PlateFiber $tag: material $threeD is not three-dimensional" }
    }
    ::os::define ndMaterials "nDMaterial $tag" $tag $type
}

proc section {type args} {
    ::os::word section $type {Fiber Aggregator PlateFiber}
    switch $type {
        Fiber {
            if {[llength $args] == 2} { ::os::fail "section Fiber [lindex $args 0]: no torsion specified for 3D fiber section" }
            ::os::count "section Fiber" $args 4
            lassign $args tag gjFlag gj body
            ::os::word "section Fiber $tag" $gjFlag -GJ
            ::os::real "section Fiber $tag" $gj
            ::os::int "section Fiber" $tag
            set ::os::inFiberSection 1
            try { uplevel #0 $body } finally { set ::os::inFiberSection 0 }
        }
        Aggregator {
            # tag, then pairs of a material and its response code, then -section and the base
            set n [llength $args]
            if {$n < 5 || $n % 2 == 0} { ::os::fail "section Aggregator: wrong number of arguments ($n)" }
            set tag [lindex $args 0]
            set codes {}
            foreach {m code} [lrange $args 1 end-2] {
                if {$code ni {P Mz My Vy Vz T}} { ::os::fail "section Aggregator $tag: unknown response code $code" }
                if {$code in $codes} { ::os::fail "section Aggregator $tag: response $code given twice" }
                lappend codes $code
                ::os::need uniaxial "section Aggregator $tag" $m
            }
            ::os::word "section Aggregator $tag" [lindex $args end-1] -section
            ::os::need sections "section Aggregator $tag" [lindex $args end]
        }
        PlateFiber {
            ::os::count "section PlateFiber" $args 3
            lassign $args tag material thickness
            set kind [::os::need ndMaterials "section PlateFiber $tag" $material]
            if {$kind ne "PlateFiber"} { ::os::fail "section PlateFiber $tag: material $material is not a plate-fibre material" }
            ::os::real "section PlateFiber $tag" $thickness
        }
    }
    ::os::define sections "section $tag" $tag $type
}

proc fiber {args} {
    if {!$::os::inFiberSection} { ::os::fail "fiber outside a fibre section" }
    ::os::count fiber $args 4
    lassign $args y z area material
    foreach v [list $y $z $area] { ::os::real fiber $v }
    ::os::need uniaxial fiber $material
}

proc geomTransf {type args} {
    ::os::word geomTransf $type {Linear PDelta Corotational}
    ::os::count "geomTransf $type" $args 4
    lassign $args tag vx vy vz
    foreach v [list $vx $vy $vz] { ::os::real "geomTransf $tag" $v }
    ::os::define transforms "geomTransf $tag" $tag [list $vx $vy $vz]
}

proc element {type tag args} {
    set what "element $type $tag"
    switch $type {
        elasticBeamColumn {
            ::os::count $what $args 9
            set nodes [lrange $args 0 1]
            foreach v [lrange $args 2 7] { ::os::real $what $v }
            ::os::checkOrientation $what {*}$nodes [lindex $args 8]
        }
        nonlinearBeamColumn - dispBeamColumn {
            ::os::count $what $args 5
            lassign $args i j points sectionTag transform
            set nodes [list $i $j]
            if {[::os::int $what $points] < 1} { ::os::fail "$what: $points integration points" }
            ::os::beamSection $what $sectionTag
            ::os::checkOrientation $what $i $j $transform
        }
        beamWithHinges {
            ::os::count $what $args 13
            lassign $args i j sectionI lengthI sectionJ lengthJ
            set nodes [list $i $j]
            ::os::beamSection $what $sectionI
            ::os::beamSection $what $sectionJ
            foreach v [concat [list $lengthI $lengthJ] [lrange $args 6 11]] { ::os::real $what $v }
            ::os::checkOrientation $what $i $j [lindex $args 12]
        }
        ElasticTimoshenkoBeam {
            ::os::count $what $args 11
            set nodes [lrange $args 0 1]
            foreach v [lrange $args 2 9] { ::os::real $what $v }
            ::os::checkOrientation $what {*}$nodes [lindex $args 10]
        }
        trussSection - corotTrussSection {
            ::os::count $what $args 3
            lassign $args i j sectionTag
            set nodes [list $i $j]
            ::os::need sections $what $sectionTag
        }
        zeroLength {
            ::os::count $what $args 10
            lassign $args i j matFlag m1 m2 m3 dirFlag d1 d2 d3
            set nodes [list $i $j]
            ::os::word $what $matFlag -mat
            ::os::word $what $dirFlag -dir
            foreach m [list $m1 $m2 $m3] { ::os::need uniaxial $what $m }
            foreach d [list $d1 $d2 $d3] { ::os::word $what $d {1 2 3 4 5 6} }
        }
        ShellMITC4 - ShellNLDKGQ {
            ::os::count $what $args 5
            set nodes [lrange $args 0 3]
            set kind [::os::need sections $what [lindex $args 4]]
            if {$kind ne "PlateFiber"} { ::os::fail "$what: section [lindex $args 4] is not a plate section" }
        }
        stdBrick {
            ::os::count $what $args 9
            set nodes [lrange $args 0 7]
            set kind [::os::need ndMaterials $what [lindex $args 8]]
            if {$kind ne "ElasticIsotropic"} { ::os::fail "$what: material [lindex $args 8] is not three-dimensional" }
            foreach n $nodes { ::os::needNodeDof $what $n 3 }
            ::os::define elements $what $tag $type
            return
        }
        default { ::os::fail "element: unknown type '$type'" }
    }
    foreach n $nodes { ::os::needNodeDof $what $n 6 }
    ::os::define elements $what $tag $type
}

proc recorder {type args} {
    ::os::word recorder $type {Node Element}
    lassign $args fileFlag file timeFlag rangeFlag first last
    ::os::word "recorder $type" $fileFlag -file
    ::os::word "recorder $type" $timeFlag -time
    set space [expr {$type eq "Node" ? "nodes" : "elements"}]
    if {$type eq "Element" && $rangeFlag eq "-ele"} {
        # a list of elements up to the response
        set at 4
        while {$at < [llength $args] && [string is integer -strict [lindex $args $at]]} {
            ::os::need $space "recorder $file" [lindex $args $at]
            incr at
        }
        if {$at == 4} { ::os::fail "recorder $file: -ele names no element" }
        set response [lrange $args $at end]
    } else {
        ::os::word "recorder $type" $rangeFlag [expr {$type eq "Node" ? "-nodeRange" : "-eleRange"}]
        if {[::os::int "recorder $file" $first] > [::os::int "recorder $file" $last]} { ::os::fail "recorder $file: empty range $first $last" }
        for {set k $first} {$k <= $last} {incr k} { ::os::need $space "recorder $file" $k }
        set response [lrange $args 6 end]
    }
    if {$type eq "Node"} {
        if {[lrange $response 0 3] ne {-dof 1 2 3} || [llength $response] != 5} { ::os::fail "recorder $file: response '$response'" }
        set what [lindex $response 4]
        if {$what eq "disp"} {
        } elseif {[regexp {^eigen ([0-9]+)$} $what -> mode] && $mode >= 1} {
            incr ::os::eigenRecorders
        } else {
            ::os::fail "recorder $file: unknown response '$what'"
        }
    } elseif {$response ne "localForce" && !([llength $response] == 3 && [lindex $response 0] eq "section"
              && [string is integer -strict [lindex $response 1]] && [lindex $response 2] eq "deformation")} {
        ::os::fail "recorder $file: unknown response '$response'"
    }
    incr ::os::recorders
}

proc timeSeries {type tag args} {
    ::os::word timeSeries $type Path
    ::os::count "timeSeries Path $tag" $args 6
    lassign $args dtFlag dt fileFlag file factorFlag factor
    ::os::word "timeSeries $tag" $dtFlag -dt
    ::os::word "timeSeries $tag" $fileFlag -filePath
    ::os::word "timeSeries $tag" $factorFlag -factor
    ::os::real "timeSeries $tag" $dt
    ::os::real "timeSeries $tag" $factor
    if {![file readable $file]} { ::os::fail "timeSeries $tag: cannot read '$file'" }
    ::os::define series "timeSeries $tag" $tag $file
}

proc pattern {type tag args} {
    ::os::word pattern $type {Plain UniformExcitation MultiSupport}
    set what "pattern $type $tag"
    if {$::os::pattern ne ""} { ::os::fail "$what: inside another pattern" }
    switch $type {
        Plain {
            ::os::count $what $args 2
            lassign $args series body
            ::os::word $what $series Linear
        }
        UniformExcitation {
            ::os::count $what $args 3
            lassign $args direction accelFlag seriesTag
            ::os::word $what $direction {1 2 3 4 5 6}
            ::os::word $what $accelFlag -accel
            ::os::need series $what $seriesTag
            set body ""
        }
        MultiSupport {
            ::os::count $what $args 1
            set body [lindex $args 0]
            set ::os::groundMotions [dict create]
        }
    }
    ::os::define patterns $what $tag $type
    set ::os::pattern [list $type $tag]
    try { uplevel #0 $body } finally { set ::os::pattern "" }
}

proc load {node args} {
    ::os::inPattern "load $node" Plain
    set ndf [::os::nodeDof "load $node" $node]
    ::os::count "load $node" $args $ndf
    foreach v $args { ::os::real "load $node" $v }
}

proc eleLoad {args} {
    ::os::inPattern eleLoad Plain
    ::os::count eleLoad $args 7
    lassign $args eleFlag tag typeFlag type wy wz wx
    ::os::word eleLoad $eleFlag -ele
    ::os::word eleLoad $typeFlag -type
    ::os::word eleLoad $type -beamUniform
    set kind [::os::need elements "eleLoad $tag" $tag]
    if {$kind ni {elasticBeamColumn nonlinearBeamColumn dispBeamColumn beamWithHinges ElasticTimoshenkoBeam}} {
        ::os::fail "eleLoad: element $tag is a $kind, which takes no beam load"
    }
    foreach v [list $wy $wz $wx] { ::os::real "eleLoad $tag" $v }
}

proc groundMotion {tag type args} {
    ::os::inPattern "groundMotion $tag" MultiSupport
    ::os::word "groundMotion $tag" $type Plain
    ::os::count "groundMotion $tag" $args 2
    lassign $args dispFlag seriesTag
    ::os::word "groundMotion $tag" $dispFlag -disp
    ::os::need series "groundMotion $tag" $seriesTag
    ::os::int groundMotion $tag
    dict set ::os::groundMotions $tag 1
}

proc imposedMotion {node dof motion} {
    ::os::inPattern "imposedMotion $node" MultiSupport
    set ndf [::os::nodeDof "imposedMotion $node" $node]
    if {[::os::int imposedMotion $dof] < 1 || $dof > $ndf} { ::os::fail "imposedMotion $node: no dof $dof" }
    if {![dict exists $::os::groundMotions $motion]} { ::os::fail "imposedMotion $node: ground motion $motion is not defined" }
}

proc loadConst {args} {
    if {$args ne {-time 0.0}} { ::os::fail "loadConst: $args" }
}

proc rayleigh {args} {
    ::os::count rayleigh $args 4
    foreach v $args { ::os::real rayleigh $v }
}

proc constraints {type} { dict set ::os::analysis constraints [::os::word constraints $type {Plain Transformation}] }
proc numberer {type} { dict set ::os::analysis numberer [::os::word numberer $type Plain] }
proc system {type} { dict set ::os::analysis system [::os::word system $type {BandGeneral UmfPack SparseSPD}] }
proc test {type tolerance iterations} {
    ::os::word test $type EnergyIncr
    ::os::real test $tolerance
    ::os::int test $iterations
    dict set ::os::analysis test $type
}
proc algorithm {type args} {
    ::os::word algorithm $type {Newton ModifiedNewton KrylovNewton}
    if {[llength $args] > 1 || ([llength $args] == 1 && [lindex $args 0] ne "-initial")} {
        ::os::fail "algorithm $type: unexpected arguments $args"
    }
    dict set ::os::analysis algorithm [concat $type $args]
}

# OpenSees's messages go to FILE as well (and only there with -noEcho); it opens the file.
proc logFile {file args} {
    foreach option $args { ::os::word logFile $option {-append -noEcho} }
    close [open $file a]
}

proc integrator {type args} {
    ::os::word integrator $type {LoadControl DisplacementControl Newmark}
    switch $type {
        LoadControl {
            ::os::count "integrator LoadControl" $args 1
            ::os::real "integrator LoadControl" [lindex $args 0]
        }
        DisplacementControl {
            ::os::count "integrator DisplacementControl" $args 3
            lassign $args node dof increment
            set ndf [::os::nodeDof "integrator DisplacementControl" $node]
            if {[::os::int "integrator DisplacementControl" $dof] < 1 || $dof > $ndf} {
                ::os::fail "integrator DisplacementControl: node $node has no dof $dof"
            }
            if {[dict exists $::os::slaves $node] && $dof in {1 2 6}} {
                ::os::fail "integrator DisplacementControl: dof $dof of node $node is constrained"
            }
            ::os::real "integrator DisplacementControl" $increment
        }
        Newmark {
            ::os::count "integrator Newmark" $args 2
            foreach v $args { ::os::real "integrator Newmark" $v }
        }
    }
    dict set ::os::analysis integrator $type
}

proc analysis {type} { dict set ::os::analysis analysis [::os::word analysis $type {Static Transient}] }

# The default solver (Arpack) needs a Krylov space the masses span; the dense one
# (-fullGenLapack) finds as many modes as there are masses.
proc eigen {args} {
    if {[llength $args] == 2} { ::os::word eigen [lindex $args 0] -fullGenLapack }
    if {[llength $args] < 1 || [llength $args] > 2} { ::os::fail "eigen: $args" }
    set modes [::os::int eigen [lindex $args end]]
    if {$modes < 1} { ::os::fail "eigen: $modes modes" }
    set needed [expr {[llength $args] == 2 ? $modes : min(2 * $modes, $modes + 8)}]
    if {$needed > $::os::masses} {
        ::os::fail "eigen: $modes modes need at least $needed nonzero nodal masses, the model has $::os::masses"
    }
    set ::os::eigenCalled 1
    set values {}
    for {set k 1} {$k <= $modes} {incr k} { lappend values [expr {$k * 10.0}] }
    return $values
}

proc modalProperties {args} {
    if {!$::os::eigenCalled} { ::os::fail "modalProperties: no eigen call before" }
    if {[llength $args] != 2 || [lindex $args 0] ne "-file"} { ::os::fail "modalProperties: $args" }
}

proc modalDamping {factor} {
    if {!$::os::eigenCalled} { ::os::fail "modalDamping: no eigen call before" }
    ::os::real modalDamping $factor
}

proc checkModeShapesCanRecord {what} {
    if {$::os::eigenRecorders > 0 && !$::os::eigenCalled} {
        ::os::fail "$what: mode shape recorders record before any eigen call"
    }
}

proc record {} {
    checkModeShapesCanRecord record
}

proc analyze {steps args} {
    ::os::int analyze $steps
    foreach part {constraints numberer system test algorithm integrator analysis} {
        if {![dict exists $::os::analysis $part]} { ::os::fail "analyze: no $part given" }
    }
    set kind [dict get $::os::analysis analysis]
    set integrator [dict get $::os::analysis integrator]
    if {$kind eq "Static"} {
        if {$integrator eq "Newmark" || [llength $args] != 0} { ::os::fail "analyze: static analysis with $integrator $args" }
    } else {
        if {$integrator ne "Newmark" || [llength $args] != 1} { ::os::fail "analyze: transient analysis needs Newmark and a time step" }
        ::os::real analyze [lindex $args 0]
    }
    if {$::os::rigidDiaphragms > 0 && [dict get $::os::analysis constraints] eq "Plain"} {
        ::os::fail "analyze: the plain constraint handler ignores rigid diaphragms"
    }
    checkModeShapesCanRecord analyze
    # Tests make steps fail: from step failFrom on whatever the algorithm, and the steps of
    # newtonFails with plain Newton only. A failed analyze commits nothing and returns < 0.
    set next [expr {$::os::steps + 1}]
    if {$::os::failFrom > 0 && $::os::steps + $steps >= $::os::failFrom} { return -3 }
    if {$next in $::os::newtonFails && [dict get $::os::analysis algorithm] eq "Newton"} { return -3 }
    incr ::os::steps $steps
    return 0
}

# One line about what the script defined, for the caller to check.
proc ::os::summary {} {
    return [format "nodes %d elements %d sections %d patterns %d recorders %d steps %d eigen %d" \
        [dict size $::os::nodes] [dict size $::os::elements] [dict size $::os::sections] \
        [dict size $::os::patterns] $::os::recorders $::os::steps $::os::eigenCalled]
}
