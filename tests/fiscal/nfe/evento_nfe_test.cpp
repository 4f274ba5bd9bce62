// The event model (authority code, conditions of use, descriptions, ownership of the item groups) and the
// loading of a stored event document into a batch.

#include "fiscal/nfe/evento_nfe.h"
#include "platform/xml/xml_document.h"

#include "fiscal/nfe/nfe_component.h"
#include "nfe_component_fixture.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace modelo_evento {

using namespace RUVeEventoNFe;

using E = TRUVeTipoEvento;

// Expected values for one type. The texts are UTF-8 literals and must be turned into QString with
// fromUtf8, or the accents would be compared wrongly.
struct Tipo {
    E tipo;
    // Null where the code is not to be checked; the loop in the test then skips that comparison.
    const char* codigo;
    // Expected from DescEvento() on an event of this type.
    const char* descEvento;
    // Expected from the static DescricaoTipoEvento(). It can differ from descEvento:
    // teCancGenerico is "Cancelamento de Evento" in one and "Evento de Cancelamento" in the other,
    // and teAtualizacaoDataPrevisaoEntrega has no printed name.
    const char* impressa;
};

// The NF-e types with their layout and printed descriptions, and a few of the other documents.
const Tipo tipos[] = {
    {E::teCCe, "110110", "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {E::teCancelamento, "110111", "Cancelamento", "CANCELAMENTO DE NF-e"},
    {E::teCancSubst, "110112", "Cancelamento por substituicao", "Cancelamento por substituicao"},
    {E::teComprEntregaNFe, "110130", "Comprovante de Entrega da NF-e", "Comprovante de Entrega da NF-e"},
    {E::teCancComprEntregaNFe, "110131", "Cancelamento Comprovante de Entrega da NF-e",
     "Cancelamento Comprovante de Entrega da NF-e"},
    {E::teEPECNFe, "110140", "EPEC", "EPEC"},
    {E::teAtorInteressadoNFe, "110150", "Ator interessado na NF-e", "Ator interessado na NF-e"},
    {E::teInsucessoEntregaNFe, "110192", "Insucesso na Entrega da NF-e", "Insucesso na Entrega da NF-e"},
    {E::teCancInsucessoEntregaNFe, "110193", "Cancelamento Insucesso na Entrega da NF-e",
     "Cancelamento Insucesso na Entrega da NF-e"},
    {E::teConcFinanceira, "110750", "ECONF", "ECONF"},
    {E::teCancConcFinanceira, "110751", "Cancelamento Conciliação Financeira",
     "Cancelamento Conciliação Financeira"},
    {E::teCancGenerico, "110001", "Cancelamento de Evento", "Evento de Cancelamento"},
    {E::tePedProrrog1, "111500", "Pedido de Prorrogacao", "Pedido de Prorrogacao"},
    {E::tePedProrrog2, "111501", "Pedido de Prorrogacao", "Pedido de Prorrogacao"},
    {E::teCanPedProrrog1, "111502", "Cancelamento de Pedido de Prorrogacao",
     "Cancelamento de Pedido de Prorrogacao"},
    {E::teCanPedProrrog2, "111503", "Cancelamento de Pedido de Prorrogacao",
     "Cancelamento de Pedido de Prorrogacao"},
    {E::teManifDestConfirmacao, "210200", "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {E::teManifDestCiencia, "210210", "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {E::teManifDestDesconhecimento, "210220", "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {E::teManifDestOperNaoRealizada, "210240", "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {E::tePagIntegLibCredPresAdq, "112110",
     "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente",
     "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente"},
    {E::teImporALCZFM, "112120", "Importação em ALC/ZFM não convertida em isenção",
     "Importação em ALC/ZFM não convertida em isenção"},
    {E::tePerecPerdaRouboFurtoTranspContratFornec, "112130",
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor",
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor"},
    {E::teFornecNaoRealizPagAntec, "112140", "Fornecimento não realizado com pagamento antecipado",
     "Fornecimento não realizado com pagamento antecipado"},
    {E::teAtualizacaoDataPrevisaoEntrega, "112150", "Atualização da Data de Previsão de Entrega",
     "Não Definido"},
    {E::teSolicApropCredPres, "211110", "Solicitação de Apropriação de crédito presumido",
     "Solicitação de Apropriação de crédito presumido"},
    {E::teDestItemConsPessoal, "211120", "Destinação de item para consumo pessoal",
     "Destinação de item para consumo pessoal"},
    {E::tePerecPerdaRouboFurtoTranspContratAqu, "211124",
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente",
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente"},
    {E::teAceiteDebitoApuracaoNotaCredito, "211128",
     "Aceite de débito na apuração por emissão de nota de crédito",
     "Aceite de débito na apuração por emissão de nota de crédito"},
    {E::teImobilizacaoItem, "211130", "Imobilização de Item", "Imobilização de Item"},
    {E::teSolicApropCredCombustivel, "211140", "Solicitação de Apropriação de Crédito de Combustível",
     "Solicitação de Apropriação de Crédito de Combustível"},
    {E::teSolicApropCredBensServicos, "211150",
     "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente",
     "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente"},
    {E::teManifPedTransfCredIBSSucessao, "212110",
     "Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão",
     "Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão"},
    {E::teManifPedTransfCredCBSSucessao, "212120",
     "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão",
     "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão"},
    // Types of the other documents keep a name; their codes are theirs to test.
    {E::teEncerramento, nullptr, "Encerramento", "ENCERRAMENTO"},
    {E::teRegistroPassagemBRId, nullptr, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {E::teMDFeCancelado2, nullptr, "MDF-e Cancelado", "MDF-e Cancelado"},
    {E::teComprEntrega, nullptr, "Comprovante de Entrega do CT-e", "Comprovante de Entrega do CT-e"},
    {E::tePrestDesacordo, nullptr, "", "Não Definido"},
    {E::teNaoMapeado, "-99999", "", "Não Definido"},
};

// Begins with 35, the state code that cOrgao() is expected to take from it. The sample documents
// below carry the same key.
const QString chaveSP = QStringLiteral("35240305730928000145550010000001421071400478");

} // namespace modelo_evento

TEST(ModeloEventoNFe, CodigoDoOrgaoCondicoesDeUsoEDescricoes) {
    using namespace RUVeEventoNFe;
    using namespace modelo_evento;
    // guardado is the code stored through the setter, chave the key of the event, and lido what
    // the getter must then return.
    struct Orgao {
        int guardado;
        QString chave;
        int lido;
    };
    // A stored code wins over the key: 91 stays 91 although the key says 35. With 0 stored, the
    // first two characters of the key decide: "35..." gives 35 and a lone "3" gives 3. An empty
    // key or "X5" gives 0, and so does "+5", which a plain QString::toInt would read as 5.
    for (const Orgao& o : {Orgao{0, chaveSP, 35}, Orgao{0, QString(), 0}, Orgao{91, chaveSP, 91},
                           Orgao{0, QStringLiteral("X5240305"), 0}, Orgao{0, QStringLiteral("3"), 3},
                           Orgao{0, QStringLiteral("+5"), 0}}) {
        SCOPED_TRACE(o.chave.toStdString());
        TInfEvento ev;
        ev.SetcOrgao(o.guardado);
        // The key is assigned after SetcOrgao and still counts, so the code has to be worked out
        // when it is read, not when it is stored.
        ev.chNFe = o.chave;
        EXPECT_EQ(ev.cOrgao(), o.lido);
    }

    TDetEvento det;
    EXPECT_TRUE(det.xCondUso().isEmpty());
    // An empty argument selects the standard text, while an event on which the setter was never
    // called has no text at all.
    det.SetxCondUso(QString());
    // The two ends are compared, not the wording between them.
    EXPECT_TRUE(
        det.xCondUso().startsWith(QStringLiteral("A Carta de Correcao e disciplinada pelo paragrafo 1o-A")));
    EXPECT_TRUE(det.xCondUso().endsWith(QStringLiteral("III - a data de emissao ou de saida.")));
    // Text that is not empty is kept as given. Loading a stored letter relies on this to keep the
    // conditions found in the document.
    det.SetxCondUso(QStringLiteral("abc"));
    EXPECT_EQ(det.xCondUso(), "abc");

    // Each row goes through both lookups: the description written in the event, asked of an
    // instance, and the printed one, asked of the type alone.
    for (const Tipo& t : tipos) {
        SCOPED_TRACE(t.descEvento);
        TInfEvento ev;
        ev.tpEvento = t.tipo;
        EXPECT_EQ(ev.DescEvento(), QString::fromUtf8(t.descEvento));
        EXPECT_EQ(TInfEvento::DescricaoTipoEvento(t.tipo), QString::fromUtf8(t.impressa));
        // Just the rows with a code are compared. teNaoMapeado is among them, so its "-99999" is
        // fixed here as well.
        if (t.codigo)
            EXPECT_EQ(ev.TipoEvento(), QLatin1String(t.codigo));
    }
}

TEST(ModeloEventoNFe, ItensDaReformaSaoDoDetalheQueOsTem) {
    using namespace RUVeEventoNFe;
    TDetEvento origem;
    // The pointer is kept so that the same item can be changed after the copy is made. The
    // collection owns it, so it is valid only until that item is cleared.
    auto* consumo = origem.gConsumo.New();
    consumo->nItem = 7;
    consumo->gControleEstoque.uConsumo = QStringLiteral("KG");
    consumo->DFeReferenciado.chaveAcesso = modelo_evento::chaveSP;
    auto* pres = origem.gCredPres.New();
    // One field is set in gIBS and a different one in gCBS, so the checks can tell whether the two
    // children are really separate.
    pres->gIBS.cCredPres = TcCredPres::cp02;
    pres->gCBS.vCredPres = 4.5;
    // Each remaining group gets one recognisable value in its child or in the item itself, enough
    // to see that its collection was copied.
    origem.gPerecimentoForn.New()->gControleEstoque.vCBS = 1.25;
    origem.gConsumoZFM.New()->gControleEstoque.unidade = QStringLiteral("UN");
    origem.gItemNaoFornecido.New()->gControleEstoque.qNaoFornecida = 3;
    origem.gImobilizacao.New()->gControleEstoque.uImobilizado = QStringLiteral("PC");
    origem.gConsumoComb.New()->gControleEstoque.qComb = 40;
    origem.gPerecimento.New()->gControleEstoque.uPerecimento = QStringLiteral("CX");
    origem.gCredito.New()->vCredIBS = 9;
    origem.autXML.New()->CNPJCPF = QStringLiteral("11222333000181");

    // A new item comes with its children, zeroed.
    EXPECT_EQ(origem.gImobilizacao[0]->gControleEstoque.qImobilizado, 0);
    // Setting cp02 in gIBS must leave gCBS at its initial value.
    EXPECT_EQ(origem.gCredPres[0]->gCBS.cCredPres, TcCredPres::cpNenhum);

    TDetEvento copia;
    // Everything after this line changes the source, and the expectations on the copy are the
    // values from before.
    copia.Assign(origem);
    // The copy owns its own items and children: changing or dropping the source leaves it whole.
    consumo->gControleEstoque.uConsumo = QStringLiteral("LT");
    // A copy that shared its children with the source would now show cp09 where cp02 is expected
    // below.
    pres->gIBS.cCredPres = TcCredPres::cp09;
    // Clearing drops the source items outright, a harder case than changing them. gConsumo and
    // gCredPres are not cleared, because consumo and pres still point into them.
    origem.gPerecimentoForn.Clear();
    origem.gConsumoZFM.Clear();
    origem.autXML.Clear();

    // Fatal on failure, because the lines below index the item and must not run on an empty
    // collection.
    ASSERT_EQ(copia.gConsumo.Count(), 1);
    EXPECT_EQ(copia.gConsumo[0]->nItem, 7);
    EXPECT_EQ(copia.gConsumo[0]->gControleEstoque.uConsumo, "KG");
    EXPECT_EQ(copia.gConsumo[0]->DFeReferenciado.chaveAcesso, modelo_evento::chaveSP);
    EXPECT_EQ(copia.gCredPres[0]->gIBS.cCredPres, TcCredPres::cp02);
    EXPECT_DOUBLE_EQ(copia.gCredPres[0]->gCBS.vCredPres, 4.5);
    // The source collection is empty by now, so this item can exist only if the copy made its own.
    ASSERT_EQ(copia.gPerecimentoForn.Count(), 1);
    EXPECT_DOUBLE_EQ(copia.gPerecimentoForn[0]->gControleEstoque.vCBS, 1.25);
    // Its source was cleared too, so the text has to come from the copy's own child object.
    EXPECT_EQ(copia.gConsumoZFM[0]->gControleEstoque.unidade, "UN");
    EXPECT_DOUBLE_EQ(copia.gItemNaoFornecido[0]->gControleEstoque.qNaoFornecida, 3);
    EXPECT_EQ(copia.gImobilizacao[0]->gControleEstoque.uImobilizado, "PC");
    EXPECT_DOUBLE_EQ(copia.gConsumoComb[0]->gControleEstoque.qComb, 40);
    EXPECT_EQ(copia.gPerecimento[0]->gControleEstoque.uPerecimento, "CX");
    EXPECT_DOUBLE_EQ(copia.gCredito[0]->vCredIBS, 9);
    ASSERT_EQ(copia.autXML.Count(), 1);
    EXPECT_EQ(copia.autXML[0]->CNPJCPF, "11222333000181");
}

namespace carga_evento {

using namespace RUVeEventoNFe;

const char* const NS = "http://www.portalfiscal.inf.br/nfe";
// Accents check the encoding on the way to disk and back. The dash near the end does not exist in
// ISO-8859-1, so the encoding test uses just the first 36 characters, up to the comma after
// "João".
const QString correcao = QStringLiteral("Endereço de entrega: Praça São João, nº 10 — fundos");

// A processed correction letter as the submission keeps it.
QString cartaProcessada(const QString& xCorrecao) {
    // %1 is the namespace and %2 the correction text. The text goes in without escaping, so it
    // must not contain "<" or "&". The request has no cOrgao, unlike the answer, and its
    // conditions of use are not the standard text; the loading test depends on both.
    return QStringLiteral(
               "<procEventoNFe xmlns=\"%1\" versao=\"1.00\"><evento versao=\"1.00\"><infEvento "
               "Id=\"ID1101103524030573092800014555001000000142107140047801\"><tpAmb>2</tpAmb><CNPJ>"
               "05730928000145</CNPJ><chNFe>35240305730928000145550010000001421071400478</chNFe><dhEvento>"
               "2025-11-03T10:20:30-03:00</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
               "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Carta de "
               "Correcao</descEvento>"
               "<xCorrecao>%2</xCorrecao><xCondUso>Condições</xCondUso></detEvento></infEvento><Signature "
               "xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignatureValue>abc</SignatureValue></Signature>"
               "</evento><retEvento versao=\"1.00\"><infEvento "
               "Id=\"ID135250000000009\"><tpAmb>2</tpAmb><verAplic>"
               "SP_EVENTOS</verAplic><cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e "
               "vinculado a "
               "NF-e</xMotivo><chNFe>35240305730928000145550010000001421071400478</chNFe><tpEvento>"
               "110110</tpEvento><xEvento>Carta de Correção registrada</xEvento><nSeqEvento>1</nSeqEvento>"
               "<dhRegEvento>2025-11-03T10:20:35-03:00</dhRegEvento><nProt>135250000000009</nProt></"
               "infEvento>"
               "</retEvento></procEventoNFe>")
        .arg(QLatin1String(NS), xCorrecao);
}

// A file of the test folder with those bytes; its path.
QString gravado(const QTemporaryDir& dir, const char* nome, const QByteArray& bytes) {
    // The check is non-fatal because the ASSERT macros can be used only in functions that return
    // void.
    QFile f(dir.filePath(QString::fromLatin1(nome)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << nome;
    f.write(bytes);
    // The file is flushed and closed when f goes out of scope, so the caller receives the path of
    // a complete file. It lasts as long as the caller's QTemporaryDir.
    return f.fileName();
}

} // namespace carga_evento

// A letter is written by Gravar and read back through LerXML, so a wrong conversion on either side
// shows up in the accented fields.
TEST(CargaEventoNFe, CartaGravadaPeloComponenteVoltaComOsAcentos) {
    using namespace RUVeEventoNFe;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRUVeNFe nfe;
    const QString texto = carga_evento::cartaProcessada(carga_evento::correcao);
    ASSERT_TRUE(nfe.Gravar(QStringLiteral("35240305730928000145550010000001421071400478-procEventoNFe.xml"),
                           texto.toUtf8(), dir.path()));
    const QString arquivo =
        dir.filePath(QStringLiteral("35240305730928000145550010000001421071400478-procEventoNFe.xml"));

    // A reference to the batch inside the component, so it must not outlive nfe.
    TEventoNFe& lote = nfe.EventoNFe();
    ASSERT_TRUE(lote.LerXML(arquivo));
    ASSERT_EQ(lote.Evento.Count(), 1);
    // Request and answer of the document end up in one item: the request in InfEvento, the answer
    // in RetInfEvento.
    const TInfEventoCollectionItem& ev = *lote.Evento[0];
    EXPECT_EQ(ev.InfEvento.tpEvento, TRUVeTipoEvento::teCCe);
    EXPECT_EQ(ev.InfEvento.detEvento.xCorrecao, carga_evento::correcao);
    // The text of the document, not the standard one the setter would supply for an empty
    // argument.
    EXPECT_EQ(ev.InfEvento.detEvento.xCondUso(), QStringLiteral("Condições"));
    // No cOrgao in the request: the state of the key.
    EXPECT_EQ(ev.InfEvento.cOrgao(), 35);
    EXPECT_EQ(ev.RetInfEvento.cStat, 135);
    EXPECT_EQ(ev.RetInfEvento.nProt, "135250000000009");
    EXPECT_EQ(ev.RetInfEvento.xEvento, QStringLiteral("Carta de Correção registrada"));
    // RetInfEvento also keeps its XML as text, which must hold the accents as well as the parsed
    // field does.
    EXPECT_TRUE(ev.RetInfEvento.XML.contains(QStringLiteral("Carta de Correção registrada")));
    // The document has a SignatureValue of "abc", but loading does not put it in the signature
    // object. The signature text remains available in ev.XML.
    EXPECT_TRUE(ev.signature.SignatureValue.isEmpty());
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The item keeps the whole file as it was read, including procEventoNFe and the answer.
    EXPECT_EQ(ev.XML, QString::fromUtf8(f.readAll()));

    // Loading again appends.
    EXPECT_TRUE(lote.LerXMLFromString(ev.XML));
    // The same event is added a second time: loading neither replaces earlier items nor drops
    // duplicates.
    ASSERT_EQ(lote.Evento.Count(), 2);
    EXPECT_EQ(lote.Evento[1]->InfEvento.detEvento.xCorrecao, carga_evento::correcao);
}

// The same letter is stored as four different byte sequences and must give the same text each
// time.
TEST(CargaEventoNFe, CodificacaoDoArquivo) {
    using namespace RUVeEventoNFe;
    QTemporaryDir dir;
    // 36 characters keep the accents of "Endereço", "Praça", "São" and "João" and stop before the
    // dash that Latin-1 cannot hold.
    const QString texto = carga_evento::cartaProcessada(carga_evento::correcao.left(36));
    struct Caso {
        const char* nome;
        QByteArray bytes;
    };
    QStringEncoder latin1(QStringConverter::Latin1);
    // The byte order mark is requested explicitly; it tells the reader that the UTF-16 is
    // little-endian.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    // The encoding is told by the declaration in the first case, by nothing in the second, where
    // XML prescribes UTF-8, and by a byte order mark in the last two.
    const Caso casos[] = {
        {"declarado ISO-8859-1",
         latin1.encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>") + texto)},
        {"UTF-8 sem declaracao", texto.toUtf8()},
        {"UTF-8 com marca", QByteArray("\xEF\xBB\xBF") + texto.toUtf8()},
        {"UTF-16 com marca",
         utf16.encode(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + texto)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new batch for each case, since loading appends and the count is expected to be 1.
        TEventoNFe lote;
        // The case name is also the file name, so these files have no .xml extension and LerXML
        // must accept them without one.
        EXPECT_TRUE(lote.LerXML(carga_evento::gravado(dir, c.nome, c.bytes)));
        ASSERT_EQ(lote.Evento.Count(), 1);
        EXPECT_EQ(lote.Evento[0]->InfEvento.detEvento.xCorrecao, carga_evento::correcao.left(36));
    }
}

TEST(CargaEventoNFe, TextoVazioRespostaEArquivoAusente) {
    using namespace RUVeEventoNFe;
    TEventoNFe lote;
    EXPECT_FALSE(lote.LerXMLFromString(QString()));
    // Empty text is reported as false, yet an item with initial values is added. LerXML treats an
    // empty file differently: it raises an error and adds nothing.
    ASSERT_EQ(lote.Evento.Count(), 1);
    EXPECT_EQ(lote.Evento[0]->InfEvento.tpEvento, TRUVeTipoEvento::teNaoMapeado);
    EXPECT_TRUE(lote.Evento[0]->InfEvento.chNFe.isEmpty());
    EXPECT_EQ(lote.Evento[0]->RetInfEvento.cStat, 0);

    // An answer to a batch: no request, the first answer kept.
    const QString resposta = QStringLiteral(
        "<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
        "versao=\"1.00\"><idLote>5</idLote><tpAmb>2"
        "</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento "
        "Processado"
        "</xMotivo><retEvento versao=\"1.00\"><infEvento Id=\"ID1\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
        "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Evento registrado</xMotivo><chNFe>"
        "35240305730928000145550010000001421071400478</chNFe><tpEvento>110111</"
        "tpEvento><nProt>135000000000001"
        "</nProt></infEvento></retEvento><retEvento versao=\"1.00\"><infEvento><cStat>573</cStat></infEvento>"
        "</retEvento></retEnvEvento>");
    // Text with an answer and no request counts as loaded.
    EXPECT_TRUE(lote.LerXMLFromString(resposta));
    ASSERT_EQ(lote.Evento.Count(), 2);
    // Index 1, because the empty text above already left an item at index 0.
    const TInfEventoCollectionItem& ev = *lote.Evento[1];
    EXPECT_TRUE(ev.InfEvento.id.isEmpty());
    // The key appears in the answer alone and must not be copied to the request side.
    EXPECT_TRUE(ev.InfEvento.chNFe.isEmpty());
    EXPECT_EQ(ev.RetInfEvento.Id, "ID1");
    // 135 comes from the first retEvento. The other candidates are 128, the status of the batch,
    // and 573, the status of the second answer, which gets no item of its own.
    EXPECT_EQ(ev.RetInfEvento.cStat, 135);
    // The code 110111 in the answer is turned into the enum value.
    EXPECT_EQ(ev.RetInfEvento.tpEvento, TRUVeTipoEvento::teCancelamento);
    EXPECT_EQ(ev.RetInfEvento.nProt, "135000000000001");
    EXPECT_EQ(ev.XML, resposta);

    // A missing file raises an error instead of returning false, and the message must contain the
    // path.
    const QString erro = nfeErroDe([&] { lote.LerXML(QStringLiteral("/nao/existe/evento.xml")); });
    EXPECT_TRUE(erro.contains(QStringLiteral("/nao/existe/evento.xml"))) << erro.toStdString();
    // The failed load leaves the two earlier items in place.
    EXPECT_EQ(lote.Evento.Count(), 2);
}

// A file no event can be is refused by name before it is read: one larger than any event (it was read whole
// and only then refused by the parser), and a folder, which is not opened.
TEST(CargaEventoNFe, ArquivoGrandeOuPastaRecusadosPeloNome) {
    using namespace RUVeEventoNFe;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile grande(dir.filePath(QStringLiteral("grande-procEventoNFe.xml")));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    // One byte above the limit. resize() sets the length without the test having to build that
    // much text.
    ASSERT_TRUE(grande.resize(talvex::dfe::TamanhoMaximoXmlPadrao + 1));
    grande.close();
    TEventoNFe lote;
    // The whole message is compared, because this file has no event either: a looser check would
    // also accept a refusal that came from parsing it.
    EXPECT_EQ(nfeErroDe([&] { lote.LerXML(grande.fileName()); }),
              QStringLiteral("Arquivo: ") + grande.fileName() +
                  QStringLiteral(" maior que o tamanho permitido para um evento."));
    // A folder gets a message of its own, different from the one about size.
    EXPECT_EQ(nfeErroDe([&] { lote.LerXML(dir.path()); }),
              QStringLiteral("Não foi possível abrir o arquivo ") + dir.path() +
                  QStringLiteral(": não é um arquivo"));
    EXPECT_EQ(lote.Evento.Count(), 0);
}

// A file that holds no event is refused with its name, and the batch is left as it was: an empty event would
// go on to be printed or mailed as if it were the one asked for.
TEST(CargaEventoNFe, ArquivoSemEventoERecusadoComSeuNome) {
    using namespace RUVeEventoNFe;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Caso {
        const char* nome;
        QByteArray bytes;
    };
    // Two well-formed documents without an event, an empty file, and one cut off inside a tag. The
    // last contains the names procEventoNFe and infEvento, so finding those names in the text is
    // not enough to accept a file.
    const Caso casos[] = {
        {"nota-sem-eventos-NFeDFe.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe "
                                        "versao=\"4.00\"><NFe/></procNFe></NFeDFe>"},
        {"nota-nfe.xml",
         "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe/></nfeProc>"},
        {"vazio.xml", ""},
        {"cortado.xml", "<procEventoNFe versao=\"1.00\"><evento><infEvento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = carga_evento::gravado(dir, c.nome, c.bytes);
        TEventoNFe lote;
        // Each case must raise an error; a plain false would leave erro without the path and the
        // reason expected below.
        const QString erro = nfeErroDe([&] { lote.LerXML(arquivo); });
        EXPECT_TRUE(erro.contains(arquivo)) << erro.toStdString();
        EXPECT_TRUE(erro.contains(QStringLiteral("não contém um evento"))) << erro.toStdString();
        // No item may remain, not even the blank one that LerXMLFromString adds for empty text.
        EXPECT_EQ(lote.Evento.Count(), 0);
    }
}
