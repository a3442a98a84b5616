/* Stack switch for x86-64 System V: callee-saved rbx, rbp, r12-r15 and the
   MXCSR and x87 control words. */
#if defined(__x86_64__)
#if defined(__APPLE__)
#define SYM(name) _##name
#else
#define SYM(name) name
#endif

        .text
        .globl SYM(coro_switch_asm)
        .globl SYM(coro_entry)
#if !defined(__APPLE__)
        .type SYM(coro_switch_asm), @function
        .type SYM(coro_entry), @function
#endif

/* void coro_switch_asm(void** save, void* to) */
SYM(coro_switch_asm):
        endbr64
        pushq %rbp
        pushq %rbx
        pushq %r12
        pushq %r13
        pushq %r14
        pushq %r15
        subq $8, %rsp
        stmxcsr (%rsp)
        fnstcw 4(%rsp)
        movq %rsp, (%rdi)
        movq %rsi, %rsp
        ldmxcsr (%rsp)
        fldcw 4(%rsp)
        addq $8, %rsp
        popq %r15
        popq %r14
        popq %r13
        popq %r12
        popq %rbx
        popq %rbp
        ret

/* First code of a new context: coro_start(r12 = fn, r13 = arg). */
SYM(coro_entry):
        endbr64
        movq %r12, %rdi
        movq %r13, %rsi
        call SYM(coro_start)
        ud2

#if !defined(__APPLE__)
        .section .note.GNU-stack,"",@progbits
#endif
#endif
