/* Stack switch for AArch64 (AAPCS64): callee-saved x19-x29, the link
   register x30, the stack pointer and d8-d15. */
#if defined(__aarch64__)
#if defined(__APPLE__)
#define SYM(name) _##name
#else
#define SYM(name) name
#endif

        .text
        .globl SYM(coro_switch_asm)
        .globl SYM(coro_entry)
        .p2align 2

/* void coro_switch_asm(void** save, void* to) */
SYM(coro_switch_asm):
        sub sp, sp, #160
        stp x19, x20, [sp, #0]
        stp x21, x22, [sp, #16]
        stp x23, x24, [sp, #32]
        stp x25, x26, [sp, #48]
        stp x27, x28, [sp, #64]
        stp x29, x30, [sp, #80]
        stp d8, d9, [sp, #96]
        stp d10, d11, [sp, #112]
        stp d12, d13, [sp, #128]
        stp d14, d15, [sp, #144]
        mov x9, sp
        str x9, [x0]
        mov sp, x1
        ldp x19, x20, [sp, #0]
        ldp x21, x22, [sp, #16]
        ldp x23, x24, [sp, #32]
        ldp x25, x26, [sp, #48]
        ldp x27, x28, [sp, #64]
        ldp x29, x30, [sp, #80]
        ldp d8, d9, [sp, #96]
        ldp d10, d11, [sp, #112]
        ldp d12, d13, [sp, #128]
        ldp d14, d15, [sp, #144]
        add sp, sp, #160
        ret

/* First code of a new context: coro_start(x19 = fn, x20 = arg). */
SYM(coro_entry):
        mov x0, x19
        mov x1, x20
        bl SYM(coro_start)
        brk #0

#if !defined(__APPLE__)
        .section .note.GNU-stack,"",%progbits
#endif
#endif
