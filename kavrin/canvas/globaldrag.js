.pragma library

// Resize drags in screen coordinates. A resize handle moves with the edge it
// drags, so a pointer position read in the handle's own coordinates would
// chase the pointer; its screen position does not move with the handle. A
// drag records the screen point of the press and, at every move, computes
// the geometry afresh from the values of the press and the travel since.

// The screen position of a mouse event of `area`: { x, y }.
function at(area, mouse) {
    const p = area.mapToGlobal(mouse.x, mouse.y)
    return { x: p.x, y: p.y }
}

// The pointer's travel on the screen since the press at (startX, startY):
// { dx, dy }.
function travel(area, mouse, startX, startY) {
    const p = area.mapToGlobal(mouse.x, mouse.y)
    return { dx: p.x - startX, dy: p.y - startY }
}
