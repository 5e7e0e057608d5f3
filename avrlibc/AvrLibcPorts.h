// The ports of a device as avr-libc defines them. On the classic and the reduced core a port
// letter is there where any of PORTx, PINx and DDRx is a register; its direction is set through
// DDRx (or the port control register that holds the direction bits, the ATtiny28's PACR), by
// "out" or, past the I/O space (the ATmega2560's DDRH to DDRL), by "sts"; its pins are those
// that DDxn or PORTxn names by its number, and on a port without a direction register PINxn too. On
// XMEGA a port is there where PORTx_DIR is, written by "sts", with all eight pins but port R's two;
// on AVR8X its virtual port VPORTx_DIR takes the direction by "out".
#pragma once

#include "avrlibc/MacroTable.h"
#include "device/Device.h"

#include <vector>

namespace quorvane {

// In letter order.
std::vector<TDevicePort> PortsOf(const TMacroTable& macros, TCore core);

} // namespace quorvane
