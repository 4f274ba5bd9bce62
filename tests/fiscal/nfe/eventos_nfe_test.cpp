/*
 * Checks how event codes are read for an NF-e, from three sides: a table of fixed codes, a round
 * trip through the shared writer TipoEventoToStr, and the lookup by model name in
 * StrToTpEventoDFe. The set eventosNFe is the reference for the round trip: it decides which types
 * must come back unchanged. The parsers report through both a value and the flag ok, and the tests
 * check the two together. The last test adds a parser to the registry shared by the process and
 * relies on the first registration winning.
 */
#include "casos_conversao.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/conversao_nfe.h"

#include <set>

using namespace RUVeNFeConversao;
using E = TRUVeTipoEvento;

namespace {

// The event types an NF-e carries.
const std::set<E> eventosNFe = {E::teNaoMapeado,
                                E::teCCe,
                                E::teCancelamento,
                                E::teCancSubst,
                                E::teEPECNFe,
                                E::tePedProrrog1,
                                E::tePedProrrog2,
                                E::teCanPedProrrog1,
                                E::teCanPedProrrog2,
                                E::teManifDestConfirmacao,
                                E::teManifDestCiencia,
                                E::teManifDestDesconhecimento,
                                E::teManifDestOperNaoRealizada,
                                E::teRegistroCTe,
                                E::teMDFeAutorizadoComCTe,
                                E::teAverbacaoExportacao,
                                E::teVistoriaSuframa,
                                E::teConfInternalizacao,
                                E::teComprEntrega,
                                E::teRegPasAutMDFeComCte,
                                E::teRegPasNfeProMDFe,
                                E::teCancelamentoMDFeAutComCTe,
                                E::teMDFeAutorizado,
                                E::teComprEntregaNFe,
                                E::teCancComprEntregaNFe,
                                E::teAtorInteressadoNFe,
                                E::teComprEntregaCTe,
                                E::teCancComprEntregaCTe,
                                E::teCTeCancelado,
                                E::teInsucessoEntregaNFe,
                                E::teCancInsucessoEntregaNFe,
                                E::teRegPasNfeProMDFeCte,
                                E::teRegistroPassagemNFe,
                                E::teConcFinanceira,
                                E::teCancConcFinanceira,
                                E::teRegistroPassagemMDFe,
                                E::teCancGenerico,
                                E::tePagIntegLibCredPresAdq,
                                E::teImporALCZFM,
                                E::tePerecPerdaRouboFurtoTranspContratFornec,
                                E::teFornecNaoRealizPagAntec,
                                E::teSolicApropCredPres,
                                E::teDestItemConsPessoal,
                                E::tePerecPerdaRouboFurtoTranspContratAqu,
                                E::teAceiteDebitoApuracaoNotaCredito,
                                E::teImobilizacaoItem,
                                E::teSolicApropCredCombustivel,
                                E::teSolicApropCredBensServicos,
                                E::teManifPedTransfCredIBSSucessao,
                                E::teManifPedTransfCredCBSSucessao,
                                E::teAtualizacaoDataPrevisaoEntrega};

} // namespace

// teNaoMapeado has a code of its own, "-99999", which reads with ok true, and is also what an
// unknown code returns with ok false. Only the flag tells the two apart. The match is exact: a
// leading space is enough to refuse an otherwise known code.
TEST(EventosNFe, ParserReadsTheNFeCodesOnly) {
    casos::conferir(std::vector<casos::Leitura>{
        LEITURA(StrToTpEventoNFe, "110111", E::teCancelamento, true),
        LEITURA(StrToTpEventoNFe, "110112", E::teCancSubst, true),
        LEITURA(StrToTpEventoNFe, "110001", E::teCancGenerico, true),
        LEITURA(StrToTpEventoNFe, "-99999", E::teNaoMapeado, true),
        LEITURA(StrToTpEventoNFe, "999999", E::teNaoMapeado, false),
        LEITURA(StrToTpEventoNFe, "", E::teNaoMapeado, false),
        LEITURA(StrToTpEventoNFe, " 110110", E::teNaoMapeado, false),
        // Codes of other document models are no NF-e events.
        LEITURA(StrToTpEventoNFe, "110113", E::teNaoMapeado, false),
        LEITURA(StrToTpEventoNFe, "110116", E::teNaoMapeado, false),
        LEITURA(StrToTpEventoNFe, "000000", E::teNaoMapeado, false),
    });
}

// Reading and the shared writing give each other back for every NF-e event, and no event of another model
// reads as anything but an NF-e event.
TEST(EventosNFe, ParserAndSharedWriterAgree) {
    // A set silently drops duplicates, so the size reveals an entry listed twice or left out.
    // Change the number together with the list.
    ASSERT_EQ(eventosNFe.size(), 51u);
    // Walks the enumeration by number, from zero to the value taken as its last; a type added
    // after that one is not visited until the bound is moved.
    for (int i = 0; i <= int(E::teAtualizacaoDataPrevisaoEntrega); ++i) {
        const auto tipo = static_cast<E>(i);
        const QString codigo = TipoEventoToStr(tipo);
        bool ok = false;
        const E lido = StrToTpEventoNFe(ok, codigo);
        if (eventosNFe.count(tipo)) {
            EXPECT_TRUE(ok) << codigo.toStdString();
            EXPECT_EQ(lido, tipo) << codigo.toStdString();
        } else if (ok) {
            // A code an NF-e shares with another model ("110112" also closes an MDF-e) reads as the NF-e's.
            EXPECT_TRUE(eventosNFe.count(lido)) << codigo.toStdString();
            // The type goes out as "110112" and comes back as teCancSubst: a valid NF-e event, but
            // not the one that was written.
            EXPECT_NE(lido, tipo) << codigo.toStdString();
        } else {
            // A refused code must also leave the neutral value, not some other type.
            EXPECT_EQ(lido, E::teNaoMapeado) << codigo.toStdString();
        }
    }
}

// Registered at start-up, before any test runs, under "NFe" whatever the letter case of the caller.
TEST(EventosNFe, RegisteredUnderTheModelName) {
    for (const char* modelo : {"NFe", "NFE", "nfe"}) {
        bool ok = false;
        EXPECT_EQ(RUVeDFeConversao::StrToTpEventoDFe(ok, "110150", modelo), E::teAtorInteressadoNFe)
            << modelo;
        EXPECT_TRUE(ok) << modelo;
        // Set to true beforehand, so the check below proves that a failed reading clears the flag
        // instead of leaving it alone.
        ok = true;
        EXPECT_EQ(RUVeDFeConversao::StrToTpEventoDFe(ok, "110113", modelo), E::teNaoMapeado) << modelo;
        EXPECT_FALSE(ok) << modelo;
    }

    // A later registration under the same name does not replace the NF-e parser.
    RUVeDFeConversao::RegisterStrToTpEventoDFe(
        [](bool& ok, const QString&) {
            // Accepts every code and answers with a type that is no NF-e event, so its use would
            // be noticed at once.
            ok = true;
            return E::teEncerramento;
        },
        "nfe");
    bool ok = false;
    // Had the second parser taken over, this would give teEncerramento. The different letter case
    // of the two names also shows that they count as one when registering.
    EXPECT_EQ(RUVeDFeConversao::StrToTpEventoDFe(ok, "110112", "NFe"), E::teCancSubst);
    EXPECT_TRUE(ok);
}
