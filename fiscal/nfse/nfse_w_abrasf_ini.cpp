// The ABRASF writers' INI sections.

#include "fiscal/nfse/nfse_w_abrasf_ini.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_abrasf.h"
#include "fiscal/nfse/nfse_provider.h"
#include "platform/base/ini_file.h"

namespace talvex::nfse {

using namespace talvex::nfse::ini;

// The text given to GerarIniSecao here, as in the wrappers below, is the key by which
// abrasf::secao finds the description, so it has to match the described name exactly. Being
// virtual, one section can be replaced by a writer without touching its neighbours.
void TNFSeW_ABRASF::GerarIniIdentificacaoNFSe(TCustomIniFile& AINIRec) {
    GerarIniSecao(AINIRec, "IdentificacaoNFSe");
}

void TNFSeW_ABRASF::GerarIniIdentificacaoRps(TCustomIniFile& AINIRec) {
    GerarIniSecao(AINIRec, "IdentificacaoRps");
}

void TNFSeW_ABRASF::GerarIniRpsSubstituido(TCustomIniFile& AINIRec) {
    GerarIniSecao(AINIRec, "RpsSubstituido");
}

void TNFSeW_ABRASF::GerarIniNFSeCancelamento(TCustomIniFile& AINIRec) {
    GerarIniSecao(AINIRec, "NFSeCancelamento");
}

void TNFSeW_ABRASF::GerarIniPrestador(TCustomIniFile& AINIRec) {
    GerarIniSecao(AINIRec, "Prestador");
}

void TNFSeW_ABRASF::GerarIniTomador(TCustomIniFile& AINIRec) {
    GerarIniSecao(AINIRec, "Tomador");
}

void TNFSeW_ABRASF::GerarIniIntermediario(TCustomIniFile& AINIRec) {
    GerarIniSecao(AINIRec, "Intermediario");
}

void TNFSeW_ABRASF::GerarIniConstrucaoCivil(TCustomIniFile& AINIRec) {
    GerarIniSecao(AINIRec, "ConstrucaoCivil");
}

void TNFSeW_ABRASF::GerarIniServico(TCustomIniFile& AINIRec) {
    GerarIniSecao(AINIRec, "Servico");
}

void TNFSeW_ABRASF::GerarIniValores(TCustomIniFile& AINIRec) {
    GerarIniSecao(AINIRec, "Valores");
}

void TNFSeW_ABRASF::GerarIniOrgaoGerador(TCustomIniFile& AINIRec) {
    GerarIniSecao(AINIRec, "OrgaoGerador");
}

// The order of these calls is the order the sections are written in. Valores and OrgaoGerador are
// not among them; their place is left to the writer's GerarIniSecoes.
void TNFSeW_ABRASF::GerarIniAteServico(TCustomIniFile& AINIRec) {
    GerarIniIdentificacaoNFSe(AINIRec);
    GerarIniIdentificacaoRps(AINIRec);
    GerarIniRpsSubstituido(AINIRec);
    GerarIniNFSeCancelamento(AINIRec);
    GerarIniPrestador(AINIRec);
    GerarIniTomador(AINIRec);
    GerarIniIntermediario(AINIRec);
    GerarIniConstrucaoCivil(AINIRec);
    GerarIniServico(AINIRec);
}

// The empty function means nothing is added after an item's section; an override passes one to add
// data per item.
void TNFSeW_ABRASF::GerarIniItens(TCustomIniFile& AINIRec) {
    GerarIniCadaItem(AINIRec, {});
}

void TNFSeW_ABRASF::GerarIniSecao(TCustomIniFile& AINIRec, const char* ASecao) {
    const abrasf::Secao<TNFSe>& s = abrasf::secao(ASecao);
    // Set before the checks, so FpSecao names the section asked for even when nothing is written.
    FpSecao = s.nomeTexto();
    // A description without a condition is written for any note; one with a condition only when it
    // holds.
    if (!NFSe || (s.escrita && !s.escrita(*NFSe)))
        return;
    Contexto ctx{&Provider(), Provider().GetConfigGeral().QuebradeLinha};
    abrasf::gravar(AINIRec, FpSecao, s, *NFSe, abrasf::Familia(FFamiliaIni), ctx);
}

void TNFSeW_ABRASF::GerarIniCadaItem(TCustomIniFile& AINIRec,
                                     const std::function<void(TItemServicoCollectionItem&, int)>& porItem) {
    if (!NFSe)
        return;
    const abrasf::Secao<TItemServicoCollectionItem>& s = abrasf::secaoItens();
    Contexto ctx{&Provider(), Provider().GetConfigGeral().QuebradeLinha};
    // Counted before the loop, so a refused note leaves no item section half done.
    TItemServicoCollection& itens = NFSe->Servico.ItemServico;
    // The section names have three digits: an item past 999 would be lost.
    if (itens.Count() > 999)
        throw ERUVeNFSeException(
            QStringLiteral("A NFS-e tem %1 itens de serviço; o INI comporta até 999. Divida a nota.")
                .arg(itens.Count()));
    for (int i = 0; i < itens.Count(); ++i) {
        // Index 0 gets number 001. FpSecao still names this section while porItem runs, though
        // porItem receives the 0-based index.
        FpSecao = secaoNumerada(s.nome, i + 1, 3);
        abrasf::gravar(AINIRec, FpSecao, s, *itens[i], abrasf::Familia(FFamiliaIni), ctx);
        if (porItem)
            porItem(*itens[i], i);
    }
}

} // namespace talvex::nfse
