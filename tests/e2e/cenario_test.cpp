#include "cenario.h"

#include "data/tdm.h"

#include <gtest/gtest.h>

namespace talvex::test {

Cenario::Cenario() = default;
Cenario::~Cenario() = default;

namespace {

// One shop's road from a new installation to a settled slip. The steps depend on each other: the first
// that fails stops the road, and its name heads the failure.
TEST(Cenario, DaInstalacaoAoBoletoPago) {
    struct Passo {
        const char* nome;
        void (*rodar)(Cenario&);
    };
    const Passo passos[] = {
        {"Passo 1: primeira execução, usuário do grupo user e login", Passo1},
        {"Passo 2: cliente e produto", Passo2},
        {"Passo 3: vendas salvas, estoque e parcelas", Passo3},
        {"Passo 4: NF-e autorizada e DANFE, NFC-e e cupom", Passo4},
        {"Passo 5: carta de correção e cancelamento", Passo5},
        {"Passo 6: boletos, remessa e retorno", Passo6},
        {"Passo 7: valores conferem ao centavo", Passo7},
    };
    Cenario c;
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.nome);
        p.rodar(c);
        if (HasFailure())
            FAIL() << p.nome << " falhou; os passos seguintes não rodaram";
    }
}

} // namespace
} // namespace talvex::test
