#include "fiscal/mdfe/mdfe_validar_regras.h"

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/mdfe/mdfe_model.h"

using namespace RUVeMDFeConversao;

bool TMDFeValidarRegras::Validar() {
    Erros.clear();
    const auto falha = [this](const char* mensagem) {
        Erros += QString::fromUtf8(mensagem) + QStringLiteral("\r\n");
    };
    const RUVeMDFe::TIde& ide = MDFe.Ide;
    const QString& ufEmit = MDFe.Emit.enderEmit.UF;
    // Rules 540, 638 and 639 read the documents of the first unloading municipality. The schema requires
    // one; a manifest without any has no document those rules could object to, so they pass.
    const RUVeMDFe::TinfMunDescargaCollectionItem* primeiro =
        MDFe.infDoc.infMunDescarga.Count() > 0 ? MDFe.infDoc.infMunDescarga[0] : nullptr;
    const bool temCTe = primeiro && primeiro->infCTe.Count() > 0;
    const bool temNFe = primeiro && primeiro->infNFe.Count() > 0;

    if (ufEmit != UF)
        falha("247-Rejeição: Sigla da UF do Emitente difere da UF do Web Service");
    if (ide.tpAmb != Ambiente)
        falha("252-Rejeição: Tipo do ambiente do MDF-e difere do ambiente do Web Service");
    // The year of the key, compared as text: an Id not built yet fails as well.
    if (MDFe.infMDFe.Id.mid(6, 2) < QLatin1String("12"))
        falha("666-Rejeição: Ano da chave de acesso é inferior a 2012");
    if (ide.tpEmit == TTpEmitenteMDFe::teTranspCTeGlobalizado && temCTe)
        falha(
            "540-Rejeição: Não deve ser informado Conhecimento de Transporte para tipo de emitente Prestador "
            "Serviço de Transporte que emitirá CTe Globalizado");
    if (ide.tpEmit == TTpEmitenteMDFe::teTranspCTeGlobalizado &&
        (ide.UFIni != ide.UFFim || ide.UFIni == QLatin1String("EX") || ide.UFFim == QLatin1String("EX")))
        falha("541-Rejeição: Tipo de emitente inválido para operações interestaduais ou com exterior");
    if (ide.tpEmit == TTpEmitenteMDFe::teTransportadora && temNFe)
        falha("638-Rejeição: Não deve ser informada Nota Fiscal para tipo de emitente Prestador Serviço de "
              "Transporte");
    if (ide.tpEmit == TTpEmitenteMDFe::teTranspCargaPropria && temCTe)
        falha("639-Rejeição: Não deve ser informado Conhecimento de Transporte Eletrônico para tipo de "
              "emitente "
              "Transporte de Carga Própria");
    if (QString::number(MDFe.Emit.enderEmit.cMun).left(2) != QString::number(CodigoUF))
        falha("226-Rejeição: Código da UF do Emitente diverge da UF autorizadora");
    if (VersaoDF == TVersaoMDFe::ve300 && ide.tpTransp != TTransportadorMDFe::ttNenhum &&
        ide.tpEmit == TTpEmitenteMDFe::teTranspCargaPropria && ide.modal == TModalMDFe::moRodoviario) {
        const QString& dono = MDFe.rodo.veicTracao.prop.CNPJCPF;
        if (dono.isEmpty() || dono == MDFe.Emit.CNPJCPF)
            falha("458-Rejeição: Tipo de transportador (tpTransp) não deve ser preenchido");
    }
    if (!RUVeDFeUtil::ValidarCodigoDFe(ide.cMDF, ide.nMDF, 8))
        falha("897-Rejeição: Código numérico em formato inválido ");

    const bool ok = Erros.isEmpty();
    if (!ok)
        Erros = QStringLiteral("Erro(s) nas Regras de negócios do Manifesto: ") + QString::number(ide.nMDF) +
                QStringLiteral("\r\n") + Erros;
    return ok;
}
