#include "bankslip/bankslip_exceptions.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/selecao_bancos.h"

#include <gtest/gtest.h>

namespace {

using talvex::bankslip::CedenteDoRetorno;
using talvex::bankslip::TomadaInscricao;

// The frame's step a bank's header reader takes the assignor of a return with.
class CedenteBanco : public TRUVeBancoClass {
public:
    explicit CedenteBanco(TRUVeBanco* owner) : TRUVeBancoClass(owner) { fpNumero = 341; }
    using TRUVeBancoClass::TomarCedenteDoRetorno;
};

// A component whose bank is the step's class, its assignor configured as a natural person.
struct Componente {
    talvex::bankslip::BancoFactory anterior = talvex::bankslip::replaceBancoFactory(
        TRUVeTipoCobranca::cobItau, [](TRUVeBanco* owner) -> std::unique_ptr<TRUVeBancoClass> {
            return std::make_unique<CedenteBanco>(owner);
        });
    std::unique_ptr<TRUVeBoleto> boleto = std::make_unique<TRUVeBoleto>();

    Componente() {
        boleto->Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobItau);
        TRUVeCedente* c = cedente();
        c->TipoInscricao = TRUVePessoaCedente::pFisica;
        c->SetCNPJCPF(QStringLiteral("52998224725"));
        c->Nome = QStringLiteral("CONFIGURADO");
        c->SetAgencia(QStringLiteral("1234"));
        c->AgenciaDigito = QStringLiteral("5");
        c->SetConta(QStringLiteral("98765"));
        c->ContaDigito = QStringLiteral("4");
        c->CodigoCedente = QStringLiteral("777");
        c->Convenio = QStringLiteral("888");
    }
    ~Componente() {
        boleto.reset();
        talvex::bankslip::replaceBancoFactory(TRUVeTipoCobranca::cobItau, anterior);
    }
    TRUVeCedente* cedente() { return boleto->Cedente(); }
    CedenteBanco* banco() { return static_cast<CedenteBanco*>(boleto->Banco()->BancoClass()); }
};

// A company's tax id read after its kind is a CNPJ; read as the configured person's kind it is a CPF that
// does not check, which refuses the file unless the bank leaves the old one.
TEST(TomarCedenteTest, TaxIdIsReadAsTheKindTakenBeforeIt) {
    const QString cnpj = QStringLiteral("11222333000181");
    struct Caso {
        TomadaInscricao tomada;
        bool recusa;
        QString inscricao;
    } casos[] = {
        {{}, false, cnpj},
        {{.tolerante = true}, false, cnpj},
        {{.tipoDepois = true}, true, QString()},
        {{.tipoDepois = true, .tolerante = true}, false, QStringLiteral("52998224725")},
    };
    for (const Caso& c : casos) {
        Componente comp;
        const CedenteDoRetorno lido{false, QStringLiteral("DO ARQUIVO"), cnpj};
        if (c.recusa) {
            EXPECT_THROW(comp.banco()->TomarCedenteDoRetorno(lido, c.tomada), ERUVeException);
            continue;
        }
        comp.banco()->TomarCedenteDoRetorno(lido, c.tomada);
        EXPECT_EQ(talvex::bankslip::onlyDigits(comp.cedente()->CNPJCPF()), c.inscricao);
        EXPECT_EQ(comp.cedente()->TipoInscricao, TRUVePessoaCedente::pJuridica);
        EXPECT_EQ(comp.cedente()->Nome, QStringLiteral("DO ARQUIVO"));
    }
}

// Only the parts given change; an empty text given clears the part.
TEST(TomarCedenteTest, PartsNotGivenKeepTheAssignors) {
    Componente comp;
    TRUVeCedente* c = comp.cedente();
    const QString conta = c->Conta();
    comp.banco()->TomarCedenteDoRetorno({std::nullopt, std::nullopt, std::nullopt, QStringLiteral("4321"),
                                         QString(), std::nullopt, std::nullopt, std::nullopt,
                                         QStringLiteral("999")});
    EXPECT_EQ(c->TipoInscricao, TRUVePessoaCedente::pFisica);
    EXPECT_EQ(c->Nome, QStringLiteral("CONFIGURADO"));
    EXPECT_EQ(talvex::bankslip::onlyDigits(c->CNPJCPF()), QStringLiteral("52998224725"));
    EXPECT_EQ(c->Agencia(), QStringLiteral("4321"));
    EXPECT_TRUE(c->AgenciaDigito.isEmpty());
    EXPECT_EQ(c->Conta(), conta);
    EXPECT_EQ(c->ContaDigito, QStringLiteral("4"));
    EXPECT_EQ(c->CodigoCedente, QStringLiteral("777"));
    EXPECT_EQ(c->Convenio, QStringLiteral("999"));
}

} // namespace
