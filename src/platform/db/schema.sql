-- Every table of the member desk. Text compares without letter case; yes/no
-- columns hold -1 or 0; date/time columns hold "yyyy-MM-dd HH:mm:ss".

create table mber (
  id text collate nocase primary key not null,
  name text collate nocase,
  lv text collate nocase,
  tel text collate nocase,
  zjlx text collate nocase,
  zjhm text collate nocase,
  pwd text collate nocase,
  sex integer default 0,
  csny text collate nocase,
  booljzrq integer default 0,
  jzrq text collate nocase,
  jsr text collate nocase,
  addr text collate nocase,
  qq text collate nocase,
  fx text collate nocase,
  photo text collate nocase,
  ps text collate nocase,
  st integer default 0,
  ye real default 0,
  jf integer default 0,
  csje real default 0,
  csjf integer default 0,
  ljxfje real default 0,
  ljxfcs integer default 0,
  ljczje real default 0,
  createtime text collate nocase
);
create index mber_lv on mber(lv);
create index mber_st_lv on mber(st, lv);
create index mber_tel on mber(tel);

create table lv (
  name text collate nocase primary key not null,
  csje real default 0,
  csjf real default 0,
  zk real default 100,
  czbl real default 0,
  jf real default 0
);

create table con (
  ID integer primary key autoincrement,
  MberID text collate nocase,
  boolsp integer default 0,
  czkfk real default 0,
  xjfk real default 0,
  jf integer,
  createtime text collate nocase,
  czy text collate nocase,
  ps text collate nocase
);
create index con_mber_amounts on con(MberID, createtime, ID, czkfk, xjfk);
create index con_time on con(createtime);

create table xiangxi (
  conid integer,
  spid text collate nocase,
  spmc text collate nocase,
  dj real default 0,
  zk real default 100,
  zhdj real default 0,
  sl real default 0,
  jf integer,
  je real default 0
);
create index xiangxi_con on xiangxi(conid);
create index xiangxi_sp on xiangxi(spid);

create table czjl (
  ID integer primary key autoincrement,
  MberID text collate nocase,
  ssje real default 0,
  Czje real default 0,
  mbername text collate nocase,
  mberlb text collate nocase,
  czy text collate nocase,
  createtime text collate nocase,
  yhsm text collate nocase,
  ps text collate nocase
);
create index czjl_mber on czjl(MberID, createtime);
create index czjl_time on czjl(createtime);

create table czgz (
  shangxian real default 0,
  xiaxian real default 0,
  Je real default 0
);

create table dhjl (
  ID integer primary key autoincrement,
  MberID text collate nocase,
  mbername text collate nocase,
  mberlb text collate nocase,
  jf integer,
  czy text collate nocase,
  createtime text collate nocase,
  ps text collate nocase
);
create index dhjl_mber on dhjl(MberID, createtime);
create index dhjl_time on dhjl(createtime);

create table thjl (
  conid integer,
  MberID text collate nocase,
  mbername text collate nocase,
  mberlb text collate nocase,
  je real default 0,
  thfs integer default 0,
  czy text collate nocase,
  createtime text collate nocase,
  ps text collate nocase
);
create index thjl_con on thjl(conid);
create index thjl_mber on thjl(MberID);
create index thjl_time on thjl(createtime);

create table zzjl (
  zcid text collate nocase,
  zcname text collate nocase,
  zclv text collate nocase,
  zrid text collate nocase,
  zrname text collate nocase,
  zrlv text collate nocase,
  je real default 0,
  czy text collate nocase,
  createtime text collate nocase,
  ps text collate nocase
);
create index zzjl_time on zzjl(createtime);

create table sjtx (
  ID integer primary key autoincrement,
  MberID text collate nocase,
  txsj text collate nocase,
  lx text collate nocase,
  czy text collate nocase,
  ps text collate nocase
);
create index sjtx_mber on sjtx(MberID, txsj);
create index sjtx_time on sjtx(txsj);

create table sp (
  spid text collate nocase primary key not null,
  name text collate nocase,
  lb text collate nocase,
  dw text collate nocase,
  jj real default 0,
  sj real default 0,
  jf real default 0,
  zt integer default -1,
  kc real default 0
);
create index sp_lb on sp(lb);

create table splb (
  name text collate nocase primary key not null
);

create table spdz (
  spid text collate nocase not null,
  lv text collate nocase not null,
  zkl real default 100,
  primary key (spid, lv)
);

create table czy (
  name text collate nocase primary key not null,
  pwd text collate nocase,
  per text collate nocase
);

create table jbjl (
  czy text collate nocase,
  logintime text collate nocase,
  jbtime text collate nocase,
  yyje real default 0,
  ssxj real default 0,
  czje real default 0,
  thfhxj real default 0,
  thfhcz real default 0
);
create index jbjl_time on jbjl(jbtime);

create table syslog (
  czy text collate nocase,
  czlx text collate nocase,
  cznr text collate nocase,
  createtime text collate nocase
);
create index syslog_time on syslog(createtime);

create table sysinfo (
  infokey text collate nocase primary key not null,
  keyvalue text collate nocase
);
