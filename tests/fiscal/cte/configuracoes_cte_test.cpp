// CT-e settings: defaults and the model code, the section "CTe" written and read back with no clear
// technician's code in the file, a file without it, and the folder rules of documents, voidings and events,
// up to a root that cannot be made.
#include "fiscal/cte/configuracoes_cte.h"

#include "fiscal/dfe/dfe_component.h"
#include "platform/base/ini_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cte_conf_teste {

using namespace RUVeCTeConversao;

// The folders' model level asks the component its kind; a bare frame component names none.
class ComponenteCTe : public TRUVeDFe {
public:
    // The downcast is unchecked: it holds only because CriarConfiguracoes below builds a
    // TConfiguracoesCTe, so the two must change together.
    TConfiguracoesCTe& conf() { return static_cast<TConfiguracoesCTe&>(Configuracoes()); }

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override {
        return std::make_unique<TConfiguracoesCTe>(this);
    }
};

TEST(ConfiguracoesCTe, DefaultsModelCodeAndTheSectionWrittenAndReadBack) {
    ComponenteCTe a;
    TConfiguracoesCTe& c = a.conf();
    EXPECT_EQ(c.SessaoIni(), "CTe");
    EXPECT_EQ(c.WebServices().ResourceName, "RUVeCTeServicos");
    EXPECT_EQ(c.Geral().ModeloDF(), TModeloCTe::moCTe);
    EXPECT_EQ(c.Geral().ModeloDFCodigo(), 57);
    EXPECT_EQ(c.Geral().VersaoDF, TVersaoCTe::ve400);
    const TArquivosConfCTe& arq = c.Arquivos();
    EXPECT_FALSE(arq.EmissaoPathCTe || arq.SalvarEvento || arq.SalvarApenasCTeProcessados ||
                 arq.NormatizarMunicipios);
    EXPECT_TRUE(arq.PathCTe.isEmpty() && arq.PathInu.isEmpty() && arq.PathEvento.isEmpty() &&
                arq.PathArquivoMunicipios.isEmpty());

    // One object goes through the four models in turn, so the code must follow each SetModeloDF
    // call. moCTeSimp and moCTe both give 57, which means the code alone cannot tell them apart.
    for (const auto& [modelo, codigo] :
         {std::pair{TModeloCTe::moCTeOS, 67}, std::pair{TModeloCTe::moGTVe, 64},
          std::pair{TModeloCTe::moCTeSimp, 57}, std::pair{TModeloCTe::moCTe, 57}}) {
        c.Geral().SetModeloDF(modelo);
        EXPECT_EQ(c.Geral().ModeloDFCodigo(), codigo);
    }

    // Each value set here differs from the default checked above, so a key that is not written or
    // not read shows up in the second component as a default.
    c.Geral().SetModeloDF(TModeloCTe::moCTeOS);
    c.Geral().VersaoDF = TVersaoCTe::ve300;
    c.Arquivos().EmissaoPathCTe = true;
    c.Arquivos().SalvarEvento = true;
    c.Arquivos().SalvarApenasCTeProcessados = true;
    c.Arquivos().NormatizarMunicipios = true;
    c.Arquivos().PathCTe = "/dados/cte";
    c.Arquivos().PathInu = "/dados/inu";
    c.Arquivos().PathEvento = "/dados/evento";
    c.Arquivos().PathArquivoMunicipios = "/dados/municipios";
    c.RespTec().IdCSRT = 1;
    c.RespTec().CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    TMemIniFile ini;
    c.GravarIni(ini);
    // The file holds the member's position, not its fiscal code: moCTeOS is stored as "2" rather
    // than 67, and ve300 as "1" rather than 3.00. Reordering either enum would change the meaning
    // of files already saved.
    EXPECT_EQ(ini.ReadString("CTe", "ModeloDF", ""), "2");
    EXPECT_EQ(ini.ReadString("CTe", "VersaoDF", ""), "1");
    // The whole text is searched instead of one key, so the clear value would be found under
    // whatever section or key it was written. The check on the second component then shows that
    // the stored form can still be read back.
    EXPECT_FALSE(ini.GetStrings().join('\n').contains("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"))
        << "the CSRT in the clear";

    ComponenteCTe b;
    TConfiguracoesCTe& r = b.conf();
    r.LerIni(ini);
    EXPECT_EQ(r.Geral().ModeloDF(), TModeloCTe::moCTeOS);
    EXPECT_EQ(r.Geral().ModeloDFCodigo(), 67) << "read through the setter";
    EXPECT_EQ(r.Geral().VersaoDF, TVersaoCTe::ve300);
    EXPECT_TRUE(r.Arquivos().EmissaoPathCTe && r.Arquivos().SalvarEvento &&
                r.Arquivos().SalvarApenasCTeProcessados && r.Arquivos().NormatizarMunicipios);
    EXPECT_EQ(r.Arquivos().PathCTe, "/dados/cte");
    EXPECT_EQ(r.Arquivos().PathInu, "/dados/inu");
    EXPECT_EQ(r.Arquivos().PathEvento, "/dados/evento");
    EXPECT_EQ(r.Arquivos().PathArquivoMunicipios, "/dados/municipios");
    EXPECT_EQ(r.RespTec().CSRT, "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");

    ComponenteCTe copia;
    // The target is a fresh component whose model code would be 57 and whose PathInu would be
    // empty, so both checks fail if Assign skips either group.
    copia.conf().Assign(r);
    EXPECT_EQ(copia.conf().Geral().ModeloDFCodigo(), 67);
    EXPECT_EQ(copia.conf().Arquivos().PathInu, "/dados/inu");

    // A file without the section keeps every current value.
    TMemIniFile vazio;
    // The key has the name used by the CT-e section but stands under another one. Position 0 is
    // ve200, so a reader that ignored the section name would turn ve300 into ve200.
    vazio.WriteString("MDFe", "VersaoDF", "0");
    r.LerIni(vazio);
    EXPECT_EQ(r.Geral().ModeloDF(), TModeloCTe::moCTeOS);
    EXPECT_EQ(r.Geral().VersaoDF, TVersaoCTe::ve300);
    EXPECT_EQ(r.Arquivos().PathCTe, "/dados/cte");
    EXPECT_TRUE(r.Arquivos().SalvarEvento);
}

TEST(ConfiguracoesCTe, FolderRules) {
    const QDateTime marco(QDate(2024, 3, 5), QTime(9, 0));
    struct Caso {
        const char* nome;
        bool ano, mes, dia, literal;
        const char* raiz; // relative to the test folder; empty: PathSalvar
        // Model number given to GetPathCTe. With 0 the literal folder comes from modeloDF; 57, 64
        // and 67 take precedence over modeloDF, and 58 gives no literal at all.
        int modelo;
        TModeloCTe modeloDF;
        const char* esperado;
    };
    using M = TModeloCTe;
    // Dates come from 5 March 2024. In the first case the root "cte" gains the single folder
    // 202403 and then the literal CTe; with the year also on, the same month becomes 2024/03.
    const Caso casos[] = {
        {"month alone is one folder", false, true, false, true, "cte", 0, M::moCTe, "cte/202403/CTe"},
        {"year and month are two", true, true, false, false, "cte", 0, M::moCTe, "cte/2024/03"},
        {"day without month adds nothing", true, false, true, false, "cte", 0, M::moCTe, "cte/2024"},
        {"an empty root builds under PathSalvar", false, false, false, true, "", 0, M::moCTe, "salvar/CTe"},
        {"model 67 whatever the settings' model", false, false, false, true, "cte", 67, M::moCTe,
         "cte/CTeOS"},
        {"model 64", false, false, false, true, "cte", 64, M::moCTe, "cte/GTVe"},
        {"model 57", false, false, false, true, "cte", 57, M::moCTeOS, "cte/CTe"},
        {"model 0 takes the settings' kind", false, false, false, true, "cte", 0, M::moGTVe, "cte/GTVe"},
        {"model 58 adds no literal", false, true, false, true, "cte", 58, M::moCTe, "cte/202403"},
        {"a root ending in CTe gets no second one", false, false, false, true, "raiz/CTe", 0, M::moCTe,
         "raiz/CTe"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A new folder per case means that a directory found at the end was made by this case and
        // not left by an earlier one.
        QTemporaryDir dir;
        ComponenteCTe comp;
        comp.conf().Geral().SetModeloDF(k.modeloDF);
        TArquivosConfCTe& a = comp.conf().Arquivos();
        a.SetPathSalvar(dir.filePath("salvar"));
        a.SepararPorAno = k.ano;
        a.SetSepararPorMes(k.mes);
        // The month is set again after the day so that the case's own value is the last one
        // written, whatever the day setter does to it. The case with a day but no month depends on
        // this order.
        if (k.dia)
            a.SetSepararPorDia(true), a.SetSepararPorMes(k.mes);
        a.AdicionarLiteral = k.literal;
        // An empty literal still is a valid pointer, so its first character is tested. The empty
        // QString then makes the path start from PathSalvar.
        a.PathCTe = *k.raiz ? dir.filePath(k.raiz) : QString();
        // cleanPath drops a trailing or doubled separator, so the comparison concerns the folders
        // and not how the path was joined.
        const QString pasta = QDir::cleanPath(a.GetPathCTe(marco, QString(), QString(), k.modelo));
        EXPECT_EQ(pasta, dir.filePath(k.esperado));
        // Asking for the path also creates it: nothing else in this loop makes the folder.
        EXPECT_TRUE(QDir(pasta).exists());
    }
}

TEST(ConfiguracoesCTe, VoidingAndEventFoldersAndARootThatCannotBeMade) {
    QTemporaryDir dir;
    const QDateTime marco(QDate(2024, 3, 5), QTime(9, 0));
    ComponenteCTe comp;
    TArquivosConfCTe& a = comp.conf().Arquivos();
    a.PathInu = dir.filePath("inu");
    a.PathEvento = dir.filePath("ev");
    a.SetSepararPorMes(true);
    a.AdicionarLiteral = true;
    // The literal for voidings comes after the month folder. Events gain two levels there, the
    // literal Evento and then a folder for the event type.
    EXPECT_EQ(QDir::cleanPath(a.GetPathInu(marco)), dir.filePath("inu/202403/Inu"));
    EXPECT_EQ(QDir::cleanPath(a.GetPathEvento(TRUVeTipoEvento::teCancelamento, "", "", marco)),
              dir.filePath("ev/202403/Evento/Cancelamento"));

    ComponenteCTe sem;
    TArquivosConfCTe& s = sem.conf().Arquivos();
    s.PathEvento = dir.filePath("ev2");
    // With neither month nor literal switched on, the event type folder is left out too and the
    // root is returned alone.
    EXPECT_EQ(QDir::cleanPath(s.GetPathEvento(TRUVeTipoEvento::teCancelamento, "", "", marco)),
              dir.filePath("ev2"));

    // A root below a plain file cannot be made: the save fails naming it.
    QFile arquivo(dir.filePath("arquivo"));
    // Opening for writing creates the file. The test stops here if that fails, because without a
    // plain file in the way the root below it could be made.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    ComponenteCTe ruim;
    ruim.conf().Arquivos().PathCTe = dir.filePath("arquivo/cte");
    // A try block is used because the message has to be inspected as well as the type. FAIL is
    // reached only if GetPathCTe returns normally.
    try {
        ruim.conf().Arquivos().GetPathCTe(marco);
        FAIL();
    } catch (const ERUVeDFeException& e) {
        EXPECT_TRUE(e.Message().contains(dir.filePath("arquivo/cte"))) << e.Message().toStdString();
    }
}

} // namespace cte_conf_teste
